/*
 * Builds the member-centre tab: a table whose header holds a login card and two value buttons, and
 * whose eight fixed rows open screens mostly made by class name from the ControllerRegistry. On
 * load and on each appearance it rebinds MemberCentreValues to the signed-in member. While someone
 * is signed in, it asks three auth-route services for the rental days, the balance and the
 * notices. Each request binds the member current at sending time, and each answer is handed to
 * values_ with that member before the labels or the table are redrawn. A login change redraws at
 * once only while the view is in a window; otherwise viewWillAppear catches up.
 */
#include "member/MyQNViewController.h"

#include "core/account/UserInfoDetailViewController.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "core/gateway/ServerPath.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/shell/MenuButton.h"
#include "core/util/QNColor.h"
#include "core/widgets/BgView.h"
#include "core/widgets/MyQNTableViewCell.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/centre/HeaderCardButton.h"
#include "member/centre/MemberCentreScreens.h"
#include "member/company/My5TMembersManagementViewController.h"
#include "ui/BarButtonItem.h"
#include "ui/ControllerRegistry.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

namespace {

// Cell reuse identifier, also given to each new cell built in cellForRow.
constexpr const char* kCellIdentifier = "Cell";
constexpr const char* kWelcomeKey = "myqnpage.headerview.welcome.text";
constexpr const char* kLoginKey = "myqnpage.headerview.login.text";
constexpr const char* kMembersTitleKey = "myqnpage.tablecell.userlist.title";
constexpr const char* kNamePrefix = "账号信息：";
constexpr const char* kPortraitPlaceholder = "img-head_portrait-icon";

// Row order must match tableItemsArray in loadQNTableViewData, kNotices at 0 through kRepair at 7;
// didSelectRow compares indices with these values.
enum Row { kNotices, kMeetings, kShortRent, kLongRent, kVisits, kManagers, kMembers, kRepair };

// Where each row leads, except the members list, which this layer makes itself.
const char* screenOfRow(int row) {
    // Returns null for kMembers or any out-of-range row; didSelectRow bounds the row and handles
    // kMembers first, so open never gets null from here.
    switch (row) {
        case kNotices:
            return MemberCentreScreens::kNotices;
        case kMeetings:
            return MemberCentreScreens::kMeetingOrders;
        case kShortRent:
            return MemberCentreScreens::kShortRentOrders;
        case kLongRent:
            return MemberCentreScreens::kLongRentOrders;
        case kVisits:
            return MemberCentreScreens::kVisits;
        case kManagers:
            return MemberCentreScreens::kFloorManagers;
        case kRepair:
            return MemberCentreScreens::kRepairReport;
        default:
            return nullptr;
    }
}

}  // namespace

void MyQNViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    MenuButton::addMenuButton(*this);
    setNavigationItem();
    addQNTableView();
    // Runs after the header is built, since showValues writes to the value labels it creates.
    followSignedInMember();
    // Both return at once when nobody is signed in.
    getMyOrderData();
    getMyScoreSumData();
    // Changes before this point are still caught, because viewWillAppear runs showSignedInMember.
    QNLoginStatus::sharedInstance().addObserver(this);
}

void MyQNViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // The title is reread from Language at each appearance.
    setTitle(Language::text(kTitleKey, ""));
    showSignedInMember();
}

void MyQNViewController::loginStatusDidChange() {
    // An unloaded or covered tab ignores the change; its next viewWillAppear runs
    // showSignedInMember.
    if (isViewLoaded() && view()->window()) showSignedInMember();
}

void MyQNViewController::showSignedInMember() {
    // Values are rebound first so the requests sent below by loadHeaderViewData and getNoticesData
    // carry the current member.
    followSignedInMember();
    loadQNTableViewData();
    loadHeaderViewData();
    getNoticesData();
}

void MyQNViewController::setNavigationItem() {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 20, 20));
    button->setName("settingButton");
    button->setBackgroundImage(ui::Image::named("btn_setting_icon"));
    button->addAction(ui::ControlEvent::TouchUpInside,
                      ui::weakCallback(this, &MyQNViewController::selectSettingButton));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(button));
}

void MyQNViewController::addQNTableView() {
    auto& screen = ui::Screen::main();
    // Height leaves ui::Screen::kTopBarsHeight for the bars; autoresizing then tracks the view.
    qnTableView = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight));
    qnTableView->setName("qnTableView");
    qnTableView->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                     ui::AutoresizingFlexibleHeight);
    qnTableView->setRowHeight(kRowHeight);
    qnTableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    qnTableView->setShowsVerticalScrollIndicator(false);
    qnTableView->setShowsHorizontalScrollIndicator(false);
    qnTableView->setBounces(false);
    qnTableView->setDataSource(this);
    qnTableView->setDelegate(this);
    view()->addSubview(qnTableView);
    // Needs qnTableView to exist, since the header ends by installing itself as the table header.
    setUpQnTableHeaderView();
}

void MyQNViewController::setUpQnTableHeaderView() {
    auto& screen = ui::Screen::main();
    double w = screen.width(), h = screen.height();
    // Header height scales with the screen at 230 of every 568 points; e.g. 568 gives 230 and 667
    // gives about 270.
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, w, h * 230 / 568));
    header->setBackgroundColor(ui::Color::white());

    // The card is 150/568 of the screen height and inset 10 on each side; e.g. on a 320 by 568
    // screen it is 300 by 150.
    loginButton = initLoginButtonWithFrame(ui::Rect(10, 10, w - 20, h * 150 / 568));
    header->addSubview(loginButton);

    // The value buttons fill what is left below the card, with 10-point margins: on a 568 screen,
    // 230 − 150 − 20 gives 60 high at y 160, each half the width minus 20.
    double cardHeight = loginButton->frame().height();
    double bw = w / 2 - 20;
    double bh = header->frame().height() - cardHeight - 20;
    double y = cardHeight + 10;
    // remainDaysLabel is assigned through the reference argument, so it exists only after this
    // call returns.
    auto enter = createButtonWithButtonFrame("我的入驻", ui::Rect(10, y, bw, bh), remainDaysLabel);
    enter->setTag(kEnterButtonTag);
    enter->setName("enterButton");
    remainDaysLabel->setName("remainDaysLabel");
    header->addSubview(enter);
    auto account =
        createButtonWithButtonFrame("我的账号", ui::Rect(w / 2 + 10, y, bw, bh), balanceLabel);
    account->setTag(kAccountButtonTag);
    account->setName("accountButton");
    balanceLabel->setName("balanceLabel");
    header->addSubview(account);

    qnTableView->setTableHeaderView(header);
}

std::shared_ptr<ui::Button> MyQNViewController::initLoginButtonWithFrame(ui::Rect frame) {
    auto& screen = ui::Screen::main();
    double w = screen.width(), h = screen.height();
    double cw = frame.width(), ch = frame.height();
    auto card = std::make_shared<HeaderCardButton>(frame);
    card->setName("loginButton");
    card->setBackgroundImage(ui::Image::named("img_head_portrait_backgurond"));
    card->addAction(ui::ControlEvent::TouchUpInside,
                    ui::weakCallback(this, &MyQNViewController::selectLoginButton));

    // The welcome label is half the screen width, centred on the card; e.g. 320 wide gives 160 at
    // x (300 − 160) / 2 = 70.
    double welcomeWidth = w * 160 / 320;
    auto welcome = std::make_shared<ui::Label>(
        ui::Rect((cw - welcomeWidth) / 2, h * 50 / 568, welcomeWidth, 30));
    welcome->setTag(kWelcomeTag);
    welcome->setName("welcomeLabel");
    welcome->setTextAlignment(ui::TextAlignment::Center);
    welcome->setFont(ui::Font::bold(16));
    welcome->setTextColor(ui::Color::white());
    welcome->setText("欢迎使用");
    // The welcome label, the login label and the member strip all start hidden; loadHeaderViewData
    // decides which of them show.
    welcome->setHidden(true);
    card->addSubview(welcome);

    double loginWidth = w * 106 / 320;
    auto login =
        std::make_shared<ui::Label>(ui::Rect((cw - loginWidth) / 2, h * 85 / 568, loginWidth, 25));
    login->setTag(kLoginTag);
    login->setName("loginLabel");
    login->setBackgroundColor(ui::Color::gray(0, 0.4));
    login->setTextAlignment(ui::TextAlignment::Center);
    login->setFont(ui::Font::bold(14));
    login->setTextColor(ui::Color::white());
    login->setText("登录");
    login->setHidden(true);
    card->addSubview(login);

    // A 60-point strip along the card's bottom; it does not take touches itself.
    auto strip = std::make_shared<ui::View>(ui::Rect(0, ch - 60, cw, 60));
    strip->setTag(kMemberStripTag);
    strip->setName("memberStrip");
    strip->setBackgroundColor(ui::Color::gray(1, 0.85));
    strip->setUserInteractionEnabled(false);
    strip->setHidden(true);
    card->addSubview(strip);

    auto avatar = std::make_shared<ui::ImageView>(ui::Rect(15, 5, 50, 50));
    avatar->setTag(kAvatarTag);
    avatar->setName("avatarImageView");
    // A radius of half the 50-point size rounds the avatar into a circle.
    avatar->setCornerRadius(25);
    avatar->setClipsToBounds(true);
    avatar->setImage(ui::Image::named(kPortraitPlaceholder));
    strip->addSubview(avatar);

    auto name = std::make_shared<ui::Label>(ui::Rect(73, 10, cw - 93, 40));
    name->setTag(kNameTag);
    name->setName("nameLabel");
    name->setFont(ui::Font::bold(14));
    name->setTextColor(ui::Color::gray(0.33));
    // Placeholder name until loadHeaderViewData writes the member's user_name after the prefix.
    name->setText(std::string(kNamePrefix) + "测试账号");
    strip->addSubview(name);
    return card;
}

std::shared_ptr<ui::Button> MyQNViewController::createButtonWithButtonFrame(
    const std::string& caption, ui::Rect frame, std::shared_ptr<ui::Label>& value) {
    double h = ui::Screen::main().height();
    auto button = std::make_shared<HeaderCardButton>(frame);
    button->setCornerRadius(5);
    button->setBorder(1, QNColor::borderColor());
    button->setBackgroundColor(ui::Color::white());
    // shared_from_this requires this controller to be owned by a shared_ptr by the time the header
    // is built.
    button->addTarget(std::static_pointer_cast<MyQNViewController>(shared_from_this()),
                      &MyQNViewController::buttonAction, ui::ControlEvent::TouchUpInside);

    auto captionLabel =
        std::make_shared<ui::Label>(ui::Rect(0, h * 5 / 568, frame.width(), h * 20 / 568));
    captionLabel->setTextAlignment(ui::TextAlignment::Center);
    captionLabel->setFont(ui::Font::bold(12));
    captionLabel->setText(caption);
    button->addSubview(captionLabel);

    // Writes through the reference so the caller's member points at this value label, which shows
    // the no-data text until showValues runs.
    value =
        std::make_shared<ui::Label>(ui::Rect(0, h * 20 / 568 + 10, frame.width(), h * 20 / 568));
    value->setTextAlignment(ui::TextAlignment::Center);
    value->setFont(ui::Font::bold(12));
    value->setText(MemberCentreValues::kNoData);
    button->addSubview(value);
    return button;
}

void MyQNViewController::loadQNTableViewData() {
    // Eight titles in Row order; each index must equal its Row value.
    tableItemsArray = {"我的消息", "我的会议", "我的短租", "我的长租",
                       "我的预约", "我的经理", "成员管理", "快速报修"};
    qnTableView->reloadData();
}

void MyQNViewController::loadHeaderViewData() {
    auto& status = QNLoginStatus::sharedInstance();
    bool signedIn = status.isLoggedIn();
    // The tag lookups assume the views built in initLoginButtonWithFrame; a cast gives null if the
    // tagged view is missing or of another type.
    auto welcome = std::dynamic_pointer_cast<ui::Label>(loginButton->viewWithTag(kWelcomeTag));
    auto login = std::dynamic_pointer_cast<ui::Label>(loginButton->viewWithTag(kLoginTag));
    auto strip = loginButton->viewWithTag(kMemberStripTag);
    welcome->setText(Language::text(kWelcomeKey, "welcome"));
    login->setText(Language::text(kLoginKey, "login"));
    // Signed in shows only the strip; signed out shows only the welcome and login labels.
    welcome->setHidden(signedIn);
    login->setHidden(signedIn);
    strip->setHidden(!signedIn);

    auto record = status.userInfo();
    // Avatar and name are refreshed only for an object record; otherwise the strip keeps what it
    // showed before.
    if (signedIn && record && record->is_object()) {
        auto avatar =
            std::dynamic_pointer_cast<ui::ImageView>(loginButton->viewWithTag(kAvatarTag));
        auto placeholder = ui::Image::named(kPortraitPlaceholder);
        std::string path = foundation::Json::labelText(*record, "personal_img");
        // An empty personal_img path sets the placeholder directly; otherwise the downloader gets
        // the full server URL and the placeholder.
        if (path.empty()) {
            avatar->setImage(placeholder);
        } else {
            web::ImageDownloader::shared().setImage(avatar, ServerPath::urlForPath(path),
                                                    placeholder);
        }
        auto name = std::dynamic_pointer_cast<ui::Label>(loginButton->viewWithTag(kNameTag));
        name->setText(kNamePrefix + foundation::Json::labelText(*record, "user_name"));
    }
    // Days and balance are fetched again at every header refresh while someone is signed in.
    if (signedIn) {
        getMyOrderData();
        getMyScoreSumData();
    }
}

void MyQNViewController::followSignedInMember() {
    // follow is given whoever is signed in now, and showValues then shows what values_ holds.
    values_.follow(MemberCentreValues::signedInMember());
    showValues();
}

void MyQNViewController::showValues() {
    // Guards calls made before setUpQnTableHeaderView created the labels; balanceLabel is made in
    // that same step, so one check covers both.
    if (!remainDaysLabel) return;
    remainDaysLabel->setText(values_.daysText());
    balanceLabel->setText(values_.balanceText());
}

bool MyQNViewController::checkIsLogin() {
    return MenuButton::checkIsLogin(*this);
}

void MyQNViewController::getMyOrderData() {
    // Signed out: no request is sent and the labels keep what values_ shows.
    if (!QNLoginStatus::sharedInstance().isLoggedIn()) return;
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_RENT_TIP_INFO_QRY", nullptr,
        ui::weakCallback(this, &MyQNViewController::didAnswerDays, values_.member()),
        logOnlyFailure("QN_APP_RENT_TIP_INFO_QRY ERROR:"));
}

void MyQNViewController::getMyScoreSumData() {
    if (!QNLoginStatus::sharedInstance().isLoggedIn()) return;
    nlohmann::json body{
        {"oauth_token", QNRequestManager::sharedManager().accessToken().value_or("")}};
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_PERSON_ACCOUNT", body,
        ui::weakCallback(this, &MyQNViewController::didAnswerBalance, values_.member()),
        logOnlyFailure("QN_APP_PERSON_ACCOUNT ERROR:"));
}

void MyQNViewController::getNoticesData() {
    auto& status = QNLoginStatus::sharedInstance();
    if (!status.isLoggedIn()) return;
    nlohmann::json userId;
    // user_id stays JSON null when there is no record or the record has no user_id.
    if (auto record = status.userInfo()) {
        if (const auto* id = foundation::Json::member(*record, "user_id")) userId = *id;
    }
    nlohmann::json body{
        {"user_id", userId},
        {"oauth_token", QNRequestManager::sharedManager().accessToken().value_or("")}};
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_MESSAGE_LIST", body,
        ui::weakCallback(this, &MyQNViewController::didAnswerNotices, values_.member()),
        logOnlyFailure("QN_APP_MESSAGE_LIST error-----"));
}

void MyQNViewController::didAnswerDays(std::optional<std::string> member, const RequestOperation&,
                                       GatewayAnswer answer) {
    // A non-Y status, or results that are missing or not an object, leaves the shown values
    // unchanged.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const auto* results = ResponseHelper::getResultDict(answer);
    if (!results || !results->is_object()) return;
    values_.takeDays(member, results);
    showValues();
}

void MyQNViewController::didAnswerBalance(std::optional<std::string> member,
                                          const RequestOperation&, GatewayAnswer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const auto* results = ResponseHelper::getResultDict(answer);
    if (!results || !results->is_object()) return;
    values_.takeBalance(member, results);
    showValues();
}

void MyQNViewController::didAnswerNotices(std::optional<std::string> member,
                                          const RequestOperation&, GatewayAnswer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    // Unlike days and balance, results is passed on even when null or not an object; the table
    // reload redraws the notices row title.
    values_.takeNotices(member, ResponseHelper::getResultDict(answer));
    qnTableView->reloadData();
}

int MyQNViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(tableItemsArray.size());
}

std::shared_ptr<ui::TableViewCell> MyQNViewController::cellForRow(ui::TableView& table,
                                                                  ui::IndexPath indexPath) {
    // The factory runs only when no cell can be dequeued, so the rounded background is added once
    // per new cell.
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made =
            std::make_shared<MyQNTableViewCell>(ui::TableViewCellStyle::Value1, kCellIdentifier);
        BgView::addRoundCornerBgViewWithCellHeight(*made, kRowHeight);
        return made;
    });
    cell->contentLable->setFont(ui::Font::system(14));
    const std::string& title = tableItemsArray.at(static_cast<size_t>(indexPath.row));
    // Only the notices row, and only while signed in, takes its title from values_; every other
    // row shows its title as is.
    bool counted = indexPath.row == kNotices && QNLoginStatus::sharedInstance().isLoggedIn();
    cell->contentLable->setText(counted ? values_.noticeRowTitle(title) : title);
    return cell;
}

void MyQNViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    int row = indexPath.row;
    // Rows outside the Row range are ignored before the login gate.
    if (row < kNotices || row > kRepair) return;
    if (!checkIsLogin()) return;
    // The members row builds its screen here and sets its title; every other row opens a screen by
    // registry name.
    if (row == kMembers) {
        auto members = std::make_shared<My5TMembersManagementViewController>();
        members->titleString = Language::text(kMembersTitleKey, "");
        push(members);
        return;
    }
    open(screenOfRow(row));
}

void MyQNViewController::selectSettingButton() {
    push(std::make_shared<MyQNSettingViewController>());
}

void MyQNViewController::selectLoginButton() {
    if (!checkIsLogin()) return;
    push(std::make_shared<UserInfoDetailViewController>());
}

void MyQNViewController::buttonAction(ui::Control& button) {
    if (!checkIsLogin()) return;
    // Any tag other than kEnterButtonTag opens the balances.
    open(button.tag() == kEnterButtonTag ? MemberCentreScreens::kEntryRecord
                                         : MemberCentreScreens::kBalances);
}

void MyQNViewController::open(const char* className) {
    auto& registry = ui::ControllerRegistry::shared();
    // Screens of other subsystems come with the program; one that is missing is logged, not
    // fatal, so that the tab keeps working while the rest is still being assembled.
    if (!registry.contains(className)) {
        foundation::log("MyQNViewController: no screen is registered as {}", className);
        return;
    }
    push(registry.make(className));
}

void MyQNViewController::push(std::shared_ptr<ui::ViewController> screen) {
    // With no navigation controller the screen is not shown.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
