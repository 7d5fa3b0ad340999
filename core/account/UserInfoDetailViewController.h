#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/account/UserProfileForm.h"
#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomPickerView.h"
#include "media/ImagePickerController.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// The signed-in member's profile ("个人资料"): the portrait over five rows (nickname, phone,
// identity card type and number, e-mail). The nickname, card number and e-mail are edited in
// their rows, the type with a picker; "保存" sends them, and a tap on the portrait replaces it
// with a picture from the photo library or the camera. The phone row leads to its own change.
//
// What the member types lives in a UserProfileForm, updated on each key press, so rows out of
// sight keep their values. Requests are never cancelled: a save answered after the screen has
// gone still refreshes the member's record and shows its alert, whose "OK" then leaves the
// stack as it is.
class UserInfoDetailViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public ui::TextFieldDelegate,
                                     public media::ImagePickerControllerDelegate {
public:
    static constexpr double kRowHeight = 52;
    static constexpr double kHeaderHeight = 150;
    static constexpr double kSectionHeaderHeight = 20;
    static constexpr double kEditingOffset = 130;
    static constexpr int kTextFieldTag = 300;

    UserInfoDetailViewController();

    std::shared_ptr<ui::TableView> userInfoTable;
    std::shared_ptr<ui::Button> userHeaderButton;
    // Made on the first tap of the type row; it then stays in the view.
    std::shared_ptr<CustomPickerView> myPickerView;
    std::shared_ptr<ui::TextField> nowEditingTextFiled;

    const UserProfileForm& form() const { return *form_; }

    // "保存": checks the nickname, ends editing, then submitUserInfoChange.
    void selectSaveButton();
    // Sends "QN_APP_USERINFO_CHANGE" (a record naming no member sends nothing).
    void submitUserInfoChange();
    // The portrait's tap: the action sheet of library, camera and cancel.
    void changeUserHeader();
    void actionSheetClickedButtonAtIndex(ui::AlertView& sheet, int index);
    // Sends the portrait (already redrawn) as "QN_APP_USERINFO_ICON".
    void submitUserHeaderChangeWithImage(const ui::ImagePtr& image);
    // Ends the editing of `field` (none: nothing is edited) and puts the table back.
    bool textFieldShouldReturn(const std::shared_ptr<ui::TextField>& field);

    // ui::TableViewDataSource, ui::TableViewDelegate.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    double heightForHeader(ui::TableView&, int) override { return kSectionHeaderHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;
    // ui::TextFieldDelegate.
    bool shouldBeginEditing(ui::TextField& field) override;
    bool shouldReturn(ui::TextField& field) override;
    // media::ImagePickerControllerDelegate.
    void didFinishPickingImage(media::ImagePickerController& picker, ui::ImagePtr image) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // A row's cell with its caption and its value's view, the value not set yet.
    std::shared_ptr<ui::TableViewCell> makeRowCell(int row);
    // Which request an answer belongs to: a saved profile pops to the root after "OK", a new
    // portrait stays.
    enum class Change { Profile, Portrait };

    void setNavigationItem();
    void addUserInfoTable();
    void setUpQnTableHeaderView();
    void setUpMyPickerView();
    void didEditRow(int row, ui::Control& sender);
    void didPickIdentityCardType(int index);
    void send(Change change, const std::string& serviceCode, const nlohmann::json& parameters);
    using Handle = ui::WeakHandle<UserInfoDetailViewController>;
    // Each change's overlay comes with its answer, which hides it whatever became of the screen.
    using Overlay = std::shared_ptr<ui::ProgressHUD>;
    static void didAnswerChange(Handle screen, Change change, Overlay overlay,
                                const RequestOperation&, QNRequestManager::Answer answer);
    static void didRefreshRecord(Handle screen, Change change, Overlay overlay,
                                 const std::optional<std::string>& message, bool refreshed);
    static void didFailChange(Handle screen, Overlay overlay, const RequestOperation*,
                              const foundation::Error& error);
    void popToRoot();

    std::unique_ptr<UserProfileForm> form_;
};
