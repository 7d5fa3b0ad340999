/*
 * Builds a 160 pt header card and a 20 pt grey separator. Below them sit a spending table and a 40
 * pt grey bar. The page then asks the gateway for the entry record and the spending, sending only
 * the access token. Neither answer fills anything. A refused or failed entry-record request hides
 * the four parts and puts a sad image with a tip in their place. The table always shows one empty
 * row under a spending header.
 */
#include "member/enter/MyQNEnterRecordViewController.h"

#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/PullToRefresh.h"
#include "foundation/Log.h"
#include "member/enter/MyQNEnterRecordTableViewCell.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

constexpr const char* kCellIdentifier = "cell";
const ui::Color kGrey211 = ui::Color::rgb(211, 211, 211);

// When there is no access token, the body carries an empty string rather than omitting the key.
nlohmann::json tokenBody() {
    nlohmann::json body = nlohmann::json::object();
    body["oauth_token"] = QNRequestManager::sharedManager().accessToken().value_or("");
    return body;
}

}  // namespace

// The entry-record request goes out before any view exists. createBackgroundImage reads the table,
// header, separator and bottom bar, so its callbacks must not arrive before initBottomView has
// run.
void MyQNEnterRecordViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(Language::text("record", ""));
    getRecordTopViewData();
    initRecordTopView();
    initTableView();
    initBottomView();
    getCustomerRecordData();
}

void MyQNEnterRecordViewController::initRecordTopView() {
    double w = ui::Screen::main().width();
    // The header takes y 0 to 160 and the separator 160 to 180, which is where the table begins.
    recordTopView = FatherView::create<MyQNEnterRecordView>({0, 0, w, 160});
    view()->addSubview(recordTopView);
    separateView = std::make_shared<ui::View>(ui::Rect(0, 160, w, 20));
    separateView->setBackgroundColor(kGrey211);
    view()->addSubview(separateView);
}

void MyQNEnterRecordViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The table's height is the screen height minus 284 pt. On a 667 pt screen it is 383 pt tall,
    // spanning 180 to 563, and the bottom bar then takes 563 to 603.
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 180, w, h - 284));
    myTable->setName("spendingList");
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setRowHeight(60);
    myTable->setTableFooterView(std::make_shared<ui::View>());
    PullToRefresh::attach(*myTable,
                          ui::weakCallback(this, &MyQNEnterRecordViewController::loadNewData),
                          ui::weakCallback(this, &MyQNEnterRecordViewController::loadMoreData),
                          {.idle = Language::text("refresh.footer.dragup")});
    view()->addSubview(myTable);
}

void MyQNEnterRecordViewController::initBottomView() {
    double w = ui::Screen::main().width();
    // The bar is placed from the table's bottom edge, so the table must already be laid out.
    bottomView = std::make_shared<ui::View>(ui::Rect(0, myTable->frame().maxY(), w, 40));
    bottomView->setBackgroundColor(kGrey211);
    view()->addSubview(bottomView);
}

// Pulling sends no request; it only ends the header indicator.
void MyQNEnterRecordViewController::loadNewData() {
    PullToRefresh::endHeader(*myTable);
}

// Pulling up likewise only ends the footer indicator.
void MyQNEnterRecordViewController::loadMoreData() {
    PullToRefresh::endFooter(*myTable);
}

void MyQNEnterRecordViewController::getRecordTopViewData() {
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_ENTER_RECORD_QRY", tokenBody(),
        ui::weakCallback(this, &MyQNEnterRecordViewController::didAnswerRecord),
        ui::weakCallback(this, &MyQNEnterRecordViewController::didFailRecord));
}

// Only a refusal changes the page.
void MyQNEnterRecordViewController::didAnswerRecord(const RequestOperation&,
                                                    QNRequestManager::Answer answer) {
    // A record changes nothing yet: the header has no keys to fill.
    if (!ResponseHelper::isResponseStatusYes(answer)) createBackgroundImage();
}

// A transport failure is logged and then gets the same failure state as a refusal.
void MyQNEnterRecordViewController::didFailRecord(const RequestOperation*,
                                                  const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    createBackgroundImage();
}

void MyQNEnterRecordViewController::getCustomerRecordData() {
    // The spending request has its own failure path, which only logs. It never switches the page
    // to the failure state.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_SCORE_DETAIL", tokenBody(),
        [](const RequestOperation&, QNRequestManager::Answer answer) {
            // The spending is not listed yet; a refusal still tells the member.
            ResponseHelper::isResponseStatusYes(answer);
        },
        logOnlyFailure("error-----"));
}

// Builds the failure state. It fades the page's other parts to alpha 0 rather than removing them,
// then adds the image and the tip and turns the background white.
void MyQNEnterRecordViewController::createBackgroundImage() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    auto image = ui::Image::named("sad~iphone");
    ui::Size size = image ? image->size() : ui::Size{};
    // The image is centred across the width and within the screen height less 64 pt. For a 667 pt
    // screen and a 100 pt image, y is 301.5 - 50 = 251.5.
    sadImageView = std::make_shared<ui::ImageView>(
        ui::Rect(w / 2 - size.width / 2, (h - 64) / 2 - size.height / 2, size.width, size.height));
    sadImageView->setImage(image);
    sadImageView->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin |
                                      ui::AutoresizingFlexibleRightMargin);
    for (const auto& hidden :
         {std::static_pointer_cast<ui::View>(myTable),
          std::static_pointer_cast<ui::View>(recordTopView), separateView, bottomView}) {
        hidden->setAlpha(0);
    }
    view()->addSubview(sadImageView);
    // The tip sits directly under the image, spans the full width, and stretches with it.
    tipsLabel = std::make_shared<ui::Label>(ui::Rect(0, sadImageView->frame().maxY(), w, 30));
    tipsLabel->setTextAlignment(ui::TextAlignment::Center);
    tipsLabel->setFont(ui::Font::system(13));
    tipsLabel->setText(Language::text(CustomBGImageView::kTipsKey, ""));
    tipsLabel->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    view()->addSubview(tipsLabel);
    view()->setBackgroundColor(ui::Color::white());
}

// One row always, whatever the gateway sent.
int MyQNEnterRecordViewController::numberOfRows(ui::TableView&, int) {
    return 1;
}

// The cell is never given a record, so it shows empty labels.
std::shared_ptr<ui::TableViewCell> MyQNEnterRecordViewController::cellForRow(ui::TableView& table,
                                                                             ui::IndexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made = std::make_shared<MyQNEnterRecordTableViewCell>(ui::TableViewCellStyle::Default,
                                                                   kCellIdentifier);
        return made;
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

// Titles the table's only section as spending; the header is 40 pt tall.
std::string MyQNEnterRecordViewController::titleForHeader(ui::TableView&, int) {
    return Language::text("record.consumption", "");
}

double MyQNEnterRecordViewController::heightForHeader(ui::TableView&, int) {
    return 40;
}
