#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/login/QNLoginStatusObserver.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// An earlier settings list (about, version, language) with a sign-out button under it. Nothing
// in the app opens it. Its texts come from text keys and follow the language on each
// appearance; the sign-out button follows every sign-in and sign-out.
class SettingViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public QNLoginStatusObserver {
public:
    SettingViewController() = default;

    std::shared_ptr<ui::TableView> settingTableView;
    std::shared_ptr<ui::Button> logoutButton;
    std::vector<std::string> tableItems;

    // Signs out at once, without a question.
    void selectLogoutButton();

    // ui::TableViewDataSource, ui::TableViewDelegate.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    // QNLoginStatusObserver.
    void loginStatusDidChange() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void addSettingTableView();
    void addLogoutButton();
};
