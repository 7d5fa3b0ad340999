/*
 * Shows the photo grid. viewDidLoad shows only the empty state when picsArray holds no photos.
 * Otherwise it adds the count label on the bar, the orange caption bar at the bottom and the
 * collection view. The controller is the grid's data source and delegate, with photoCount as the
 * item count; a selection pushes the detail pager with the same list and the chosen index.
 */
#include "sites/oldsitepage/MainTopViewPicsController.h"

#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/oldsitepage/EmptyStateView.h"
#include "sites/oldsitepage/MainTopViewPicsCollectionViewCell.h"
#include "sites/oldsitepage/MainTopViewPicsDetailViewController.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

int MainTopViewPicsController::photoCount() const {
    return picsArray.is_array() ? static_cast<int>(picsArray.size()) : 0;
}

void MainTopViewPicsController::viewDidLoad() {
    ParentController::viewDidLoad();
    if (photoCount() == 0) {
        EmptyStateView::addTo(*view());
        return;
    }
    initRightButton();
    initBottomButton();
    initCollectinView();
}

void MainTopViewPicsController::initRightButton() {
    auto count = std::make_shared<ui::Label>(ui::Rect(5, 0, 25, 25));
    // For example, 12 photos read "共12".
    count->setText("共" + std::to_string(photoCount()));
    count->setFont(ui::Font::system(12));
    count->setTextColor(ui::Color::white());
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(count));
}

void MainTopViewPicsController::initBottomButton() {
    // The bar takes the bottom 49 points, with 64 reserved at the top: on a 667-high screen its y
    // is 554.
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // A caption bar: it has no action.
    auto bar =
        std::make_shared<ui::Button>(ui::Rect(0, h - 64 - 49, w, 49), ui::ButtonType::System);
    bar->setTitle("图片");
    bar->setTitleColor(ui::Color::rgb(255, 128, 0));
    view()->addSubview(bar);
}

ui::CollectionViewFlowLayout MainTopViewPicsController::createFlowLayout() {
    // Two columns: the 30 taken off the screen width leaves room for the 5-point section insets
    // and the gap between the columns; 375 gives items 172.5 wide.
    return {.itemSize = {(ui::Screen::main().width() - 30) / 2, 105},
            .minimumLineSpacing = 10,
            .scrollDirection = ui::CollectionScrollDirection::Vertical};
}

void MainTopViewPicsController::initCollectinView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The grid's height ends where the bottom bar begins, at h - 64 - 49.
    collectionView =
        std::make_shared<ui::CollectionView>(ui::Rect(0, 0, w, h - 64 - 49), createFlowLayout());
    collectionView->setName("photoGrid");
    collectionView->setBackgroundColor(ui::Color::gray(219.0 / 255));
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
    collectionView->setScrollEnabled(false);
    collectionView->registerCell("collectionViewCell",
                                 [] { return MainTopViewPicsCollectionViewCell::create(); });
    view()->addSubview(collectionView);
}

std::optional<ui::EdgeInsets> MainTopViewPicsController::insetForSection(ui::CollectionView&, int) {
    return ui::EdgeInsets{5, 5, 5, 5};
}

int MainTopViewPicsController::numberOfItems(ui::CollectionView&, int) {
    return photoCount();
}

std::shared_ptr<ui::CollectionViewCell> MainTopViewPicsController::cellForItem(
    ui::CollectionView& view, ui::IndexPath at) {
    auto cell = std::dynamic_pointer_cast<MainTopViewPicsCollectionViewCell>(
        view.dequeueReusableCell("collectionViewCell"));
    // A dequeued cell of any other type yields no cell.
    if (!cell) return nullptr;
    // A record without img_path passes an empty string, which the cell shows as the placeholder.
    cell->setDataWithurlString(
        foundation::Json::text(picsArray[static_cast<size_t>(at.row)], "img_path").value_or(""));
    return cell;
}

void MainTopViewPicsController::didSelectItem(ui::CollectionView& view, ui::IndexPath at) {
    view.deselectItem(at, true);
    foundation::log("-----{}", at.row);
    auto pager = std::make_shared<MainTopViewPicsDetailViewController>();
    pager->picsArray = picsArray;
    pager->index = at.row;
    if (auto navigation = navigationController()) navigation->pushViewController(pager, true);
}
