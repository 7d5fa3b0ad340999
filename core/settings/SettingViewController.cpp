/*
 * An older settings list: about, version and language rows, with a sign-out button below them.
 * viewDidLoad builds the table and a hidden button, then registers for login changes.
 * viewWillAppear reloads every text from language keys, syncs the button, and reloads the table,
 * so a language picked on another screen shows on return. loginStatusDidChange hides the button
 * whenever nobody is signed in.
 */
#include "core/settings/SettingViewController.h"

#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/SwitchLanguageViewController.h"
#include "core/util/Utils.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {
constexpr const char* kCellIdentifier = "settingCell";
}  // namespace

void SettingViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    addSettingTableView();
    addLogoutButton();
    // Registration comes after the button exists, because loginStatusDidChange uses it.
    QNLoginStatus::sharedInstance().addObserver(this);
}

void SettingViewController::loginStatusDidChange() {
    // The button is hidden rather than disabled, so it is both invisible and untouchable while
    // signed out.
    logoutButton->setHidden(!QNLoginStatus::sharedInstance().isLoggedIn());
}

void SettingViewController::addSettingTableView() {
    settingTableView =
        std::make_shared<ui::TableView>(ui::Rect(0, 0, ui::Screen::main().width(), 120));
    settingTableView->setName("settingTableView");
    settingTableView->setRowHeight(40);
    settingTableView->setBounces(false);
    settingTableView->setShowsVerticalScrollIndicator(false);
    settingTableView->setSeparatorStyle(ui::TableViewSeparatorStyle::SingleLine);
    settingTableView->setDataSource(this);
    settingTableView->setDelegate(this);
    view()->addSubview(settingTableView);
}

void SettingViewController::addLogoutButton() {
    // Room for the navigation bar above and a 49 pt bar below.
    logoutButton =
        PrimaryButton::make(ui::Rect(10, ui::Screen::main().height() - 64 - 49 - 32, 300, 30));
    logoutButton->setName("logoutButton");
    logoutButton->addAction(ui::ControlEvent::TouchUpInside,
                            ui::weakCallback(this, &SettingViewController::selectLogoutButton));
    // The button starts hidden; viewWillAppear shows it for a member.
    logoutButton->setHidden(true);
    view()->addSubview(logoutButton);
}

void SettingViewController::viewWillAppear(bool) {
    // A key with no text gives an empty title.
    setTitle(Language::text("settingpage.navigation.setting.title", ""));
    tableItems = {Language::text("settingpage.tablecell.about.title", ""),
                  Language::text("settingpage.tablecell.version.title", ""),
                  Language::text("settingpage.tablecell.language.title", "")};
    logoutButton->setTitle(Language::text("settingpage.button.logout.title", ""));
    // The button is synced on each appearance as well as on each login change.
    loginStatusDidChange();
    settingTableView->reloadData();
}

int SettingViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(tableItems.size());
}

std::shared_ptr<ui::TableViewCell> SettingViewController::cellForRow(ui::TableView& table,
                                                                     ui::IndexPath indexPath) {
    // One reusable Value1 cell type serves all three rows, so each call resets both labels.
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made =
            std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCellIdentifier);
        return made;
    });
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(tableItems[static_cast<size_t>(indexPath.row)]);
    // Only row 1 shows the app version; the other rows clear the text a reused cell may still
    // hold.
    cell->detailTextLabel()->setText(indexPath.row == 1 ? Utils::getCurrentAppVersion() : "");
    return cell;
}

void SettingViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    auto navigation = navigationController();
    if (!navigation) return;
    // Row 1, the version, opens nothing.
    if (indexPath.row == 0) {
        navigation->pushViewController(std::make_shared<AboutViewController>(), true);
    } else if (indexPath.row == 2) {
        navigation->pushViewController(std::make_shared<SwitchLanguageViewController>(), true);
    }
}

void SettingViewController::selectLogoutButton() {
    QNLoginStatus::sharedInstance().logout();  // the button hides as it hears of it
    foundation::log("log out");
}
