#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"
#include "core/gateway/RequestOperation.h"
#include "core/widgets/CustomPickerView.h"
#include "core/widgets/ParentController.h"
#include "foundation/Result.h"
#include "member/company/AddMemberForm.h"
#include "ui/TableView.h"
#include "ui/TextFieldDelegate.h"
#include "ui/WeakHandle.h"

// The form that adds a member to the company: name, mobile number, e-mail, identity document
// type (from a bottom picker) and number, and whether the new member administers the company.
// Save checks the fields in order and shows the first fault, or sends the new member and goes
// back to the list once the gateway took it. Taps on Save while it is being sent send nothing.
// A refusal or a failure is told even when the member has left the form meanwhile.
class My5TAddMembersViewController : public ParentController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::TextFieldDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr int kNameTag = 100;
    static constexpr int kPhoneTag = 101;
    static constexpr int kEmailTag = 102;
    static constexpr int kCardNumberTag = 104;
    static constexpr int kTypeRow = 3;

    // Save: the form's rules, then the request.
    void rightButtonAction();
    // The chosen identity document type's code ("ID_CARD" until another is picked).
    const std::string& idenCodeString() const { return idenCodeString_; }
    bool isSaving() const { return saving_; }

    std::shared_ptr<ui::TableView> myTableView;
    std::shared_ptr<CustomPickerView> myPickerView;

    // TableViewDataSource, TableViewDelegate, TextFieldDelegate.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;
    void didBeginEditing(ui::TextField& field) override;
    bool shouldReturn(ui::TextField& field) override;

protected:
    void viewDidLoad() override;

private:
    void initRightButton();
    void initTableView();
    void setUpMyPickerView();
    void setCellDetailLabelWithCellRow(int row, const std::string& text);
    void didPickType(int row);
    std::string textOfTag(int tag);
    void addUsers(const AddMemberForm::Input& input);
    static void didAnswerAddition(ui::WeakHandle<My5TAddMembersViewController> form,
                                  const RequestOperation&, GatewayAnswer answer);
    static void didFailAddition(ui::WeakHandle<My5TAddMembersViewController> form,
                                const RequestOperation*, const foundation::Error& error);
    void savingEnded() { saving_ = false; }
    void leave();

    std::vector<std::string> dicCodeArray;
    std::vector<std::string> dicDescArray;
    std::string idenCodeString_;
    std::string memberLevelString;
    bool saving_ = false;
};
