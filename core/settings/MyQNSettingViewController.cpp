/*
 * Runs the member settings list. viewDidLoad fills parallel title and image lists in Row order,
 * builds the table, and registers for login changes. cellForRow builds each row by its index.
 * didSelectRow opens a screen, clears the picture caches, or passes through the login gate. The
 * sign-out row is the one row past the lists. Its tap reaches login, which asks for confirmation;
 * logout then signs out and reloads the table. showSignInState updates that cell on each
 * appearance and on each login change.
 */
#include "core/settings/MyQNSettingViewController.h"

#include "core/account/ChangePassWordViewController.h"
#include "core/account/ChangePhoneViewController.h"
#include "core/account/QNLoginViewController.h"
#include "core/account/UserInfoDetailViewController.h"
#include "core/alerts/MessageAlert.h"
#include "core/login/QNLoginStatus.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/MyQNFeedbackViewController.h"
#include "core/settings/MyQNSettingLoginTableViewCell.h"
#include "core/settings/MyQNSettingTableViewCell.h"
#include "core/settings/MyQNSettingVersionTableViewCell.h"
#include "core/shell/MenuButton.h"
#include "core/shell/ScreenNames.h"
#include "core/widgets/BgView.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Log.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

namespace {
// Only the arrow rows are reused under this identifier; the other row types are made fresh.
constexpr const char* kLinkRowIdentifier = "cell1";
}  // namespace

void MyQNSettingViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle("功能设置");
    ::NavigationBar::setBackButtonTitle(*this, "");
    isChange_ = false;
    // The order must follow the Row enum, so that titleArray_[6] is the clear-cache row and the
    // sign-out row falls just past the end. imageArray_ must have the same length.
    titleArray_ = {"个人资料", "更换绑定手机",  "修改密码", "意见反馈",
                   "关于我们", "入驻宝典(FAQ)", "清除缓存"};
    imageArray_ = {"img_icon02", "img_icon03", "img_icon04", "img_icon05",
                   "img_icon06", "img_icon07", "img_icon08"};
    initTableView();
    // The observer is added after the table exists, because loginStatusDidChange reads myTable_.
    QNLoginStatus::sharedInstance().addObserver(this);
}

void MyQNSettingViewController::initTableView() {
    auto& screen = ui::Screen::main();
    myTable_ = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight));
    myTable_->setName("myTable");
    myTable_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    myTable_->setRowHeight(kRowHeight);
    myTable_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable_->setDataSource(this);
    myTable_->setDelegate(this);
    view()->addSubview(myTable_);
}

void MyQNSettingViewController::viewWillAppear(bool) {
    // Back from the login screen, the button follows the new sign-in.
    showSignInState();
}

void MyQNSettingViewController::loginStatusDidChange() {
    showSignInState();
}

void MyQNSettingViewController::showSignInState() {
    // When no sign-out cell comes back, nothing changes here; a cell made later reads the state in
    // its own create.
    if (auto cell = std::dynamic_pointer_cast<MyQNSettingLoginTableViewCell>(
            myTable_->cellForRowAtIndexPath({0, kSignOutRow}))) {
        cell->updateLoginState();
    }
}

int MyQNSettingViewController::numberOfRows(ui::TableView&, int) {
    // There is one row per title plus the sign-out row: 7 + 1 = 8.
    return static_cast<int>(titleArray_.size()) + 1;
}

std::shared_ptr<ui::TableViewCell> MyQNSettingViewController::cellForRow(ui::TableView& table,
                                                                         ui::IndexPath indexPath) {
    int row = indexPath.row;
    if (row == kSignOutRow) {
        // The sign-out cell is built anew each time, so it always starts from the current login
        // state.
        auto cell = MyQNSettingLoginTableViewCell::create();
        cell->setLoginDelegate(this);
        return cell;
    }
    std::shared_ptr<ui::TableViewCell> cell;
    std::shared_ptr<ui::ImageView> icon;
    std::shared_ptr<ui::Label> title;
    if (row == kClearCacheRow) {
        // The clear-cache row uses its own cell type, without an arrow, and is not reused.
        auto version = MyQNSettingVersionTableViewCell::create();
        icon = version->headImageView;
        title = version->titleLable;
        cell = version;
    } else {
        // The factory runs only when no cell with this identifier can be reused; a reused cell
        // gets its title and icon overwritten below.
        auto link = table.dequeueReusableCell(kLinkRowIdentifier, [&] {
            auto made = MyQNSettingTableViewCell::create(ui::TableViewCellStyle::Default,
                                                         kLinkRowIdentifier);
            return made;
        });
        icon = link->headImageView;
        title = link->titleLable;
        cell = link;
    }
    // Each cell gets a round-cornered background sized to the 50 pt row.
    BgView::addRoundCornerBgViewWithCellHeight(*cell, kRowHeight);
    title->setFont(ui::Font::system(14));
    // row is 0–6 here, because the sign-out row returned above, so it indexes both lists.
    title->setText(titleArray_[static_cast<size_t>(row)]);
    icon->setImage(ui::Image::named(imageArray_[static_cast<size_t>(row)]));
    return cell;
}

void MyQNSettingViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    switch (indexPath.row) {
        case kProfileRow:
            if (checkIsLogin()) push(std::make_shared<UserInfoDetailViewController>());
            break;
        case kPhoneRow:
            if (checkIsLogin()) push(std::make_shared<ChangePhoneViewController>());
            break;
        case kPasswordRow:
            if (checkIsLogin()) push(std::make_shared<ChangePassWordViewController>());
            break;
        case kFeedbackRow:
            // Feedback uses its own gate: a visitor is sent straight to the login screen.
            if (QNLoginStatus::sharedInstance().isLoggedIn()) {
                push(std::make_shared<MyQNFeedbackViewController>());
            } else {
                push(std::make_shared<QNLoginViewController>());
            }
            break;
        case kAboutRow:
            push(std::make_shared<AboutViewController>());
            break;
        case kFaqRow:
            // The FAQ belongs to the member centre, which registers it by class name.
            push(ui::ControllerRegistry::shared().make(ScreenNames::kFaq));
            break;
        case kClearCacheRow:
            clearCaches();
            // The message shows after both caches are cleared, and no result is checked.
            MessageAlert::show(kClearedMessage);
            break;
        default:
            break;
    }
}

void MyQNSettingViewController::clearCaches() {
    // Downloaded pictures are all the app keeps: in memory and in its data folder.
    auto& downloader = web::ImageDownloader::shared();
    downloader.clearMemory();
    downloader.clearDisk();
    foundation::log("picture caches cleared");
}

bool MyQNSettingViewController::checkIsLogin() {
    // The gate belongs to MenuButton; this method only passes the screen along.
    return MenuButton::checkIsLogin(*this);
}

void MyQNSettingViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (!screen) return;
    // Without a navigation controller, the tap opens nothing.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void MyQNSettingViewController::login() {
    // Only "确定" signs out, through logout. The weak callback does nothing once the screen is gone,
    // and cancelling only logs.
    MessageAlert::show("是否确定登出",
                       {.button = "确定",
                        .onOk = ui::weakCallback(this, &MyQNSettingViewController::logout),
                        .cancelButton = "取消",
                        .onCancel = [] { foundation::log("sign-out cancelled"); }});
}

void MyQNSettingViewController::logout() {
    QNLoginStatus::sharedInstance().logout();
    // The reload rebuilds the sign-out cell, which reads the new state in create.
    myTable_->reloadData();
}

void MyQNSettingViewController::change() {
    // Each call flips the flag and redraws every row.
    isChange_ = !isChange_;
    myTable_->reloadData();
}
