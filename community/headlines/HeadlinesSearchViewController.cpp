/*
 * Runs the headline search screen. viewDidLoad stacks the search bar, the hot-word panel, a hidden
 * results table and a hidden empty-state picture, then asks the gateway for hot words. The search
 * button and each hot word both call searchHotWord, which posts the word under a number from
 * searches_. Answers that do not carry the latest number are dropped. Each request carries its own
 * progress overlay into both of its callbacks, which hide it first. Views are switched by alpha:
 * the panel goes to 0, and the table or the picture goes to 1.
 */
#include "community/headlines/HeadlinesSearchViewController.h"

#include "community/common/GatewayList.h"
#include "community/headlines/HeadlinesDetailViewController.h"
#include "community/headlines/HeadlinesSearchTableViewCell.h"
#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/FirstResponder.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

// The records of an accepted answer; none for anything else.
std::optional<nlohmann::json> acceptedList(const QNRequestManager::Answer& answer) {
    // A refused status returns nullopt without consulting GatewayList; otherwise a nullopt from
    // GatewayList::objects also counts as no list.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return std::nullopt;
    return GatewayList::objects(ResponseHelper::getResultList(answer));
}

}  // namespace

void HeadlinesSearchViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("搜索");
    ::NavigationBar::setBackButtonTitle(*this, "");
    view()->setBackgroundColor(ui::Color::white());

    auto& screen = ui::Screen::main();
    double width = screen.width();
    searchView = FatherView::create<HeadlinesSearchView>({0, 0, width, 40});
    searchView->searchBlock = ui::weakCallback(this, &HeadlinesSearchViewController::searchHotWord);
    view()->addSubview(searchView);

    // The panel and the table share this frame below the 40-high bar and are switched only by
    // alpha.
    ui::Rect below(0, 40, width, screen.height() - ui::Screen::kTopBarsHeight - 40);
    searchContentView = FatherView::create<HeadlinesSearchContentView>(below);
    searchContentView->buttonBlock =
        ui::weakCallback(this, &HeadlinesSearchViewController::searchHotWord);
    view()->addSubview(searchContentView);

    requestHotSearchData();

    myTable = std::make_shared<ui::TableView>(below);
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    // Hidden until a latest search answers with a list.
    myTable->setAlpha(0);
    myTable->setTableFooterView(std::make_shared<ui::View>());
    myTable->setName("myTable");
    view()->addSubview(myTable);

    // Added last, so when its alpha is 1 it lies over both the table and the panel.
    myBGImageView = CustomBGImageView::create({0, 40, width, screen.height() - 104});
    myBGImageView->setAlpha(0);
    view()->addSubview(myBGImageView);
}

void HeadlinesSearchViewController::requestHotSearchData() {
    auto overlay = ui::ProgressHUD::show(view(), {.animated = true});
    QNRequestManager::sharedManager().POSTOpenSrv(
        kHotWordService, nullptr,
        ui::weakCallback(this, &HeadlinesSearchViewController::didAnswerHotWords, overlay),
        ui::weakCallback(this, &HeadlinesSearchViewController::didFailHotWords, overlay));
}

void HeadlinesSearchViewController::didAnswerHotWords(const Overlay& overlay,
                                                      const RequestOperation&,
                                                      QNRequestManager::Answer answer) {
    // The overlay is hidden before any check, so it closes on every answer.
    overlay->hide(true);
    auto words = acceptedList(answer);
    // Without a list the picture covers the panel, which stays without buttons.
    if (!words) {
        myBGImageView->setAlpha(1);
        return;
    }
    myBGImageView->setAlpha(0);
    hotWordDataSource = std::move(*words);
    searchContentView->setDataWithArray(hotWordDataSource);
}

void HeadlinesSearchViewController::didFailHotWords(const Overlay& overlay, const RequestOperation*,
                                                    const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    overlay->hide(true);
    myBGImageView->setAlpha(1);
}

void HeadlinesSearchViewController::searchHotWord(ui::Button& button) {
    // Tag 30 means the search button, so the typed text is used; any other button is a hot word,
    // whose title is the word.
    std::string word = button.tag() == HeadlinesSearchView::kSearchButtonTag
                           ? searchView->textfield->text()
                           : button.currentTitle();
    // param is replaced on each search, so it always holds the last word asked.
    param = {{"hot_word_content", word}};
    foundation::log("======={}", word);
    // The answer's callbacks carry this number; isLatest compares it with the newest one searches_
    // has handed out.
    uint64_t search = searches_.begin();
    auto overlay = ui::ProgressHUD::show(view(), {.animated = true});
    QNRequestManager::sharedManager().POSTOpenSrv(
        kSearchService, param,
        ui::weakCallback(this, &HeadlinesSearchViewController::didAnswerSearch, search, word,
                         overlay),
        ui::weakCallback(this, &HeadlinesSearchViewController::didFailSearch, search, overlay));
}

void HeadlinesSearchViewController::didAnswerSearch(uint64_t search, std::string word,
                                                    const Overlay& overlay, const RequestOperation&,
                                                    QNRequestManager::Answer answer) {
    overlay->hide(true);
    // A search the member has since replaced shows nothing.
    if (!searches_.isLatest(search)) return;
    // The panel is hidden even when the latest answer is a refusal; nothing in this screen sets
    // its alpha back to 1.
    searchContentView->setAlpha(0);
    auto results = acceptedList(answer);
    // A refusal leaves the table's rows and alpha as they were, with the picture over them.
    if (!results) {
        myBGImageView->setAlpha(1);
        return;
    }
    // The bar is given the searched word, so a tapped hot word appears there as if it had been
    // typed.
    searchView->textfield->setText(word);
    myTable->setAlpha(1);
    myBGImageView->setAlpha(0);
    ui::FirstResponder::resignCurrent();
    dataSource = std::move(*results);
    myTable->reloadData();
}

void HeadlinesSearchViewController::didFailSearch(uint64_t search, const Overlay& overlay,
                                                  const RequestOperation*,
                                                  const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    overlay->hide(true);
    // A stale search's failure still hides its own overlay above, but changes no views.
    if (!searches_.isLatest(search)) return;
    searchContentView->setAlpha(0);
    myBGImageView->setAlpha(1);
}

int HeadlinesSearchViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> HeadlinesSearchViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(HeadlinesSearchTableViewCell::kReuseIdentifier,
                                          [&] { return HeadlinesSearchTableViewCell::create(); });
    // The row is below dataSource.size() because numberOfRows returns that size.
    cell->setDataWithDictionary(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

double HeadlinesSearchViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    // 115 matches the bottom of the time label in HeadlinesSearchTableViewCell.
    return 115;
}

void HeadlinesSearchViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    auto detail = std::make_shared<HeadlinesDetailViewController>();
    detail->setMyDict(dataSource[static_cast<size_t>(indexPath.row)]);
    // Without a navigation controller, a tap only deselects the row.
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
