/*
 * Shows the member's current stay as one record card under a two-segment switch. The first segment
 * asks the gateway for the record, with a progress overlay, and shows it. The second segment only
 * shows an empty-state background. A refusal, a failure or an empty result hides the table behind
 * that background. A successful answer reveals the table again and reloads it with the stored
 * record. Pulling to refresh sends nothing; it only ends the indicators.
 */
#include "member/enter/MyQNEnterViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/util/QNColor.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PullToRefresh.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/enter/EnterRecordTableViewCell.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/SystemTexts.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {
constexpr const char* kRecordCell = "cell";
constexpr const char* kHistoryCell = "cell1";
}  // namespace

void MyQNEnterViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle("我的入驻");
    // The two flags always hold opposite values; cellForRow reads only isRecordHistory.
    isRecord = true;
    isRecordHistory = false;
    // The background is added first, so it lies beneath the segment bar and the table.
    createBackgroundImage();
    initSegmentControl();
    getEnterRecordData();
    initTableView();
}

void MyQNEnterViewController::createBackgroundImage() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The background covers the same area as the table, y 40 to the screen height less 64, and
    // starts hidden.
    myBGImageView = CustomBGImageView::create({0, 40, w, h - 104});
    myBGImageView->setAlpha(0);
    view()->addSubview(myBGImageView);
}

void MyQNEnterViewController::initSegmentControl() {
    double w = ui::Screen::main().width();
    auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, w, 40));
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    view()->addSubview(bar);
    segmentControl = SegmentedControl::create({30, 5, w - 60, 30}, {"入驻记录", "历史入驻记录"},
                                              ui::Color::rgb(228, 82, 50));
    segmentControl->setName("recordSegments");
    segmentControl->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    segmentControl->addAction(
        ui::ControlEvent::ValueChanged,
        ui::weakCallback(this, &MyQNEnterViewController::segmentContolAction));
    // Setting index 0 here selects the record segment, matching the flags set in viewDidLoad.
    segmentControl->setSelectedSegmentIndex(0);
    bar->addSubview(segmentControl);
}

void MyQNEnterViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 40, w, h - 104));
    myTable->setName("recordList");
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setTableFooterView(std::make_shared<ui::View>());
    myTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    PullToRefresh::attach(*myTable, ui::weakCallback(this, &MyQNEnterViewController::loadNewData),
                          ui::weakCallback(this, &MyQNEnterViewController::loadMoreData));
    // The request went out first; its overlay stays above the table.
    view()->insertSubview(myTable, 1);
}

void MyQNEnterViewController::loadNewData() {
    PullToRefresh::endHeader(*myTable);
}

void MyQNEnterViewController::loadMoreData() {
    PullToRefresh::endFooter(*myTable);
}

void MyQNEnterViewController::segmentContolAction() {
    // Index 0 sends a fresh record request each time it is chosen. Index 1 sends nothing and just
    // covers the table with the background.
    int index = segmentControl->selectedSegmentIndex();
    if (index == 0) {
        isRecord = true;
        isRecordHistory = false;
        getEnterRecordData();
    } else if (index == 1) {
        isRecord = false;
        isRecordHistory = true;
        showBackgroundImage();
    }
}

void MyQNEnterViewController::showBackgroundImage() {
    myBGImageView->setAlpha(1);
    // The table is checked for existence before its alpha changes.
    if (myTable) myTable->setAlpha(0);
}

void MyQNEnterViewController::hideBackgroundImage() {
    myBGImageView->setAlpha(0);
    if (myTable) myTable->setAlpha(1);
}

void MyQNEnterViewController::getEnterRecordData() {
    // The same overlay is handed to both callbacks, so whichever ends the request hides it.
    auto hud = ui::ProgressHUD::show(view(), {.animated = true});
    nlohmann::json body = nlohmann::json::object();
    body["oauth_token"] = QNRequestManager::sharedManager().accessToken().value_or("");
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_ENTER_RECORD_QRY", body,
        ui::weakCallback(this, &MyQNEnterViewController::didAnswer, hud),
        ui::weakCallback(this, &MyQNEnterViewController::didFail, hud));
}

// Ends the pull header too, so a request that ends during a pull also stops that indicator.
void MyQNEnterViewController::endLoading(const std::shared_ptr<ui::ProgressHUD>& hud) {
    PullToRefresh::endHeader(*myTable);
    hud->hide(true);
}

void MyQNEnterViewController::didAnswer(std::shared_ptr<ui::ProgressHUD> hud,
                                        const RequestOperation&, QNRequestManager::Answer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        // The envelope's alert with the code's text is queued; the raw code shows first.
        answer.showCode();
        endLoading(hud);
        showBackgroundImage();
        return;
    }
    endLoading(hud);
    // A successful answer without a result object still shows the background instead of an empty
    // card.
    const nlohmann::json* record = ResponseHelper::getResultDict(answer);
    if (!record) {
        showBackgroundImage();
        return;
    }
    hideBackgroundImage();
    // The record is kept so that cellForRow can fill the card on every reload.
    myDict = *record;
    myTable->reloadData();
}

void MyQNEnterViewController::didFail(std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation*,
                                      const foundation::Error& error) {
    // Logs the system's localized description of the error before showing the empty state.
    foundation::log("ERROR:{}", ui::SystemTexts::localizedDescription(error));
    endLoading(hud);
    showBackgroundImage();
}

int MyQNEnterViewController::numberOfRows(ui::TableView&, int) {
    return 1;
}

// The record cell's box is 60 pt tall at y 5, so a 70 pt row leaves 5 pt below it.
double MyQNEnterViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return 70;
}

std::shared_ptr<ui::TableViewCell> MyQNEnterViewController::cellForRow(ui::TableView& table,
                                                                       ui::IndexPath) {
    // The history branch returns a plain cell with no content.
    if (isRecordHistory) {
        auto cell = table.dequeueReusableCell(kHistoryCell, [&] {
            auto made =
                std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kHistoryCell);
            return made;
        });
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        return cell;
    }
    auto cell = table.dequeueReusableCell(kRecordCell, [&] {
        auto made = std::make_shared<EnterRecordTableViewCell>(ui::TableViewCellStyle::Default,
                                                               kRecordCell);
        return made;
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The record is set again on every dequeue, so a reused cell always shows the latest stored
    // record.
    cell->setDataWithDictionary(myDict.value_or(nlohmann::json()));
    return cell;
}
