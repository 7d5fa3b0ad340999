#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/login/QNLoginStatusObserver.h"
#include "core/settings/ChangeButtonDelegate.h"
#include "core/settings/LoginButtonDelegate.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The member centre's settings ("功能设置"): profile, phone, password, feedback, about, FAQ,
// clearing the picture caches and signing out. Open to signed-out visitors: the rows that need
// a member pass the login gate themselves, and the sign-out button shows only while a member
// is signed in: it follows every sign-in and sign-out, also one made while the screen is shown
// (the news of a changed password, closed here, signs the member out).
class MyQNSettingViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public LoginButtonDelegate,
                                  public ChangeButtonDelegate,
                                  public QNLoginStatusObserver {
public:
    enum Row {
        kProfileRow = 0,
        kPhoneRow,
        kPasswordRow,
        kFeedbackRow,
        kAboutRow,
        kFaqRow,
        kClearCacheRow,
        kSignOutRow,
    };
    static constexpr double kRowHeight = 50;
    static constexpr const char* kClearedMessage = "已经成功清除缓存";

    MyQNSettingViewController() = default;

    std::shared_ptr<ui::TableView> myTable() const { return myTable_; }
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    bool isChange() const { return isChange_; }

    // The screen's login gate: a signed-out visitor gets the login screen, and the tapped
    // function is not opened afterwards.
    bool checkIsLogin();

    // LoginButtonDelegate: asks whether to sign out.
    void login() override;
    void logout();
    // ChangeButtonDelegate.
    void change() override;
    // QNLoginStatusObserver.
    void loginStatusDidChange() override;

    // ui::TableViewDataSource, ui::TableViewDelegate.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initTableView();
    void showSignInState();
    void push(const std::shared_ptr<ui::ViewController>& screen);
    void clearCaches();

    std::shared_ptr<ui::TableView> myTable_;
    std::vector<std::string> titleArray_;
    std::vector<std::string> imageArray_;
    bool isChange_ = false;
};
