#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/account/ChangePhoneCellDelegate.h"
#include "core/account/ChangePhoneTableCell.h"
#include "core/gateway/QNRequestManager.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// A new mobile number for the account ("更换绑定手机"): the member types the number, asks for a
// code (row 0, which then counts down), types the code and confirms (row 1). The change goes
// as a profile change carrying the number the code was asked for; once the gateway accepts
// it, "OK" signs the member out and returns to the root of the stack. The answer's alert shows
// even when the member has left the screen meanwhile; its "OK" then signs out all the same and
// leaves the stack as it is.
class ChangePhoneViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ChangePhoneCellDelegate {
public:
    static constexpr double kRowHeight = 66;
    static constexpr double kSectionHeaderHeight = 20;

    ChangePhoneViewController() = default;

    std::shared_ptr<ui::TableView> changePhoneTable;
    // Per row: "Placeholder", "ImageName", "ButtonTitel".
    std::vector<std::map<std::string, std::string>> cellDataArray;
    // The number the last code was asked for on this screen; none before.
    std::optional<std::string> nowEnterPhoneNum;

    // ChangePhoneCellDelegate: row 0 asks for a code for the typed number, row 1 confirms.
    void selectedCellButtonInCellRow(int row) override;
    // The text of a row's field, untrimmed ("" for a row not shown).
    std::string getCellChangeTextFiledWithCellRow(int row);
    // Posts "QN_APP_GET_CODE" for nowEnterPhoneNum; the answer is only logged.
    void requestVerifyCode();
    // Sends the change (refused with the phone message before any code was asked for).
    void commitPhoneNumberChange();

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
    void setUpPhoneTable();
    // Each change's overlay comes with its answer, which hides it whatever became of the screen.
    static void didAnswerChange(ui::WeakHandle<ChangePhoneViewController> screen,
                                std::shared_ptr<ui::ProgressHUD> overlay, const RequestOperation&,
                                QNRequestManager::Answer answer);
    static void didFailChange(ui::WeakHandle<ChangePhoneViewController> screen,
                              std::shared_ptr<ui::ProgressHUD> overlay, const RequestOperation*,
                              const foundation::Error& error);
    void popToRoot();
};
