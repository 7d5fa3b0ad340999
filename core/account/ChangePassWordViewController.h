#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/gateway/QNRequestManager.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// A new password ("修改密码"): the old one, the new one and its confirmation, checked here
// (the rule, then the confirmation) and sent as digests. Once the gateway accepts, "OK" signs
// the member out and returns to the root of the stack, so the next gate asks for the new one.
// The answer's alert shows even when the member has left the screen meanwhile; its "OK" then
// signs out all the same and leaves the stack as it is.
class ChangePassWordViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 66;
    static constexpr double kSectionHeaderHeight = 20;

    ChangePassWordViewController() = default;

    std::shared_ptr<ui::TableView> passwordTable;
    std::shared_ptr<ui::Button> submitButton;
    // Per row: "Placeholder", "ImageName", "ButtonTitel" (not shown).
    std::vector<std::map<std::string, std::string>> cellDataArray;

    // The button: ends editing, checks, sends. No overlay: a second press sends again.
    void changePassword();
    void changePasswordRequestWithParameters(const nlohmann::json& parameters);

    // ui::TableViewDataSource, ui::TableViewDelegate.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    double heightForHeader(ui::TableView&, int) override { return kSectionHeaderHeight; }

protected:
    void viewDidLoad() override;

private:
    void loadQNTableViewData();
    void setUpPasswordTable();
    void addTableFooterView();
    // The row's field text as typed, after its editing ended ("" for a row not shown).
    std::string fieldText(int row);
    static void didAnswerChange(ui::WeakHandle<ChangePassWordViewController> screen,
                                const RequestOperation&, QNRequestManager::Answer answer);
    void popToRoot();
};
