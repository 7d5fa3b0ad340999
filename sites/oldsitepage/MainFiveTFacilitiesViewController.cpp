/*
 * Loads the amenities list and lays it out as tiles in a scroll view. viewDidLoad sets the title,
 * sends the QN_APP_5T_FACILITIES request, then builds the scroll view. An accepted answer with
 * results goes to setButtonWithArray, which takes positions from FacilitiesGrid and adds the
 * tiles, the lines and the content height. A failed request, or an answer with no results, shows
 * the shared empty state in the scroll view instead. dataSource_ keeps the last list received.
 */
#include "sites/oldsitepage/MainFiveTFacilitiesViewController.h"

#include "core/gateway/ResponseHelper.h"
#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/oldsitepage/EmptyStateView.h"
#include "sites/oldsitepage/FacilitiesGrid.h"
#include "sites/oldsitepage/MainFiveTFacilitiesButton.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

void MainFiveTFacilitiesViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(titleString);
    // The answer handlers add to scrollView, which exists only after initScrollView below.
    getData();
    initScrollView();
}

void MainFiveTFacilitiesViewController::getData() {
    // Cleared first, so a refused or failed request leaves an empty list, not the previous one.
    dataSource_ = nlohmann::json::array();
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_5T_FACILITIES", nlohmann::json::object(),
        ui::weakCallback(this, &MainFiveTFacilitiesViewController::didAnswer),
        ui::weakCallback(this, &MainFiveTFacilitiesViewController::didFail));
}

void MainFiveTFacilitiesViewController::didAnswer(const RequestOperation&,
                                                  QNRequestManager::Answer answer) {
    foundation::log("responseObject-----{}", answer.logText());
    // A status the helper refuses ends here with nothing shown, not even the empty state.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    const auto* results = answer.results();
    if (!results) {
        createBackgroundImage();
        return;
    }
    // Records of another kind than a list count as none.
    dataSource_ = results->is_array() ? *results : nlohmann::json::array();
    setButtonWithArray(dataSource_);
}

void MainFiveTFacilitiesViewController::didFail(const RequestOperation*,
                                                const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    createBackgroundImage();
}

void MainFiveTFacilitiesViewController::initScrollView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    scrollView = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, w, h));
    scrollView->setName("amenities");
    scrollView->setShowsVerticalScrollIndicator(false);
    view()->addSubview(scrollView);
}

void MainFiveTFacilitiesViewController::createBackgroundImage() {
    EmptyStateView::addTo(*scrollView);
}

void MainFiveTFacilitiesViewController::setButtonWithArray(const nlohmann::json& records) {
    double w = ui::Screen::main().width();
    double side = w / 2;
    // Non-list input counts as zero records; the grid then has no tiles, a single line at y 0 and
    // zero content height, and no empty state appears.
    int count = records.is_array() ? static_cast<int>(records.size()) : 0;
    auto grid = FacilitiesGrid::make(count, side);
    auto placeholder = ui::Image::named("icon_tavo5t~iphone");
    for (size_t i = 0; i < grid.tiles.size(); ++i) {
        // grid.tiles always has exactly count entries (two per full row plus one for an odd
        // count), so i stays within records.
        const auto& record = records[i];
        auto tile = MainFiveTFacilitiesButton::create(grid.tiles[i]);
        tile->addAction(ui::ControlEvent::TouchUpInside,
                        ui::weakCallback(this, &MainFiveTFacilitiesViewController::buttonAction));
        tile->contentLable->setText(foundation::Json::labelText(record, "service_facility_name"));
        auto path = foundation::Json::text(record, "service_img_path");
        // An absent or empty image path keeps the placeholder with no download; otherwise
        // ServerPath turns the path into a URL.
        if (path && !path->empty()) {
            web::ImageDownloader::shared().setImage(tile->contentImageView,
                                                    ServerPath::urlForPath(*path), placeholder);
        } else {
            tile->contentImageView->setImageUrl("", placeholder);
        }
        scrollView->addSubview(tile);
    }
    for (double y : grid.lines) {
        auto line = std::make_shared<ui::View>(ui::Rect(0, y, w, 0.5));
        line->setBackgroundColor(ui::Color::black().withAlpha(0.3));
        scrollView->addSubview(line);
    }
    auto vertical = std::make_shared<ui::View>(ui::Rect(side, 0, 0.5, grid.verticalLineHeight));
    vertical->setBackgroundColor(ui::Color::black().withAlpha(0.3));
    scrollView->addSubview(vertical);
    // A zero width in the content size leaves only vertical scrolling; for example, 3 records on a
    // 320-wide screen give a height of 320.
    scrollView->setContentSize({0, grid.contentHeight});
}

void MainFiveTFacilitiesViewController::buttonAction(ui::Control&) {
    // A tile leads nowhere.
}
