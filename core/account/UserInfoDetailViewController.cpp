/*
 * Runs the profile screen: a table of the member's record with a round portrait button in its
 * header, editable text rows, a phone row that opens the phone change, and a card-type row that
 * opens a picker. All row texts live in a UserProfileForm; edits write into it and cells read from
 * it. Saving and portrait changes both go through send, and an accepted answer refreshes the
 * stored record before the overlay goes and any message shows. Button and request callbacks hold
 * the screen only weakly.
 */
#include "core/account/UserInfoDetailViewController.h"

#include "core/account/ChangePhoneViewController.h"
#include "core/account/PortraitImage.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/gateway/ServerPath.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/util/QNColor.h"
#include "core/widgets/BgView.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/ActionSheet.h"
#include "ui/BarButtonItem.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"
#include "web/ImageDownloader.h"

namespace {

constexpr const char* kPlaceholderPortrait = "img-head_portrait-icon";

// Each row gets its own reuse identifier; row 3, for example, gives "userInfoCell3".
std::string identifierOf(int row) {
    return "userInfoCell" + std::to_string(row);
}

}  // namespace

UserInfoDetailViewController::UserInfoDetailViewController() = default;

void UserInfoDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setNavigationItem();
    addUserInfoTable();
}

void UserInfoDetailViewController::viewWillAppear(bool) {
    setTitle("个人资料");
}

void UserInfoDetailViewController::setNavigationItem() {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 25));
    button->setName("saveButton");
    button->setTitle("保存");
    button->titleLabel()->setFont(ui::Font::system(16));
    button->addAction(ui::ControlEvent::TouchUpInside,
                      ui::weakCallback(this, &UserInfoDetailViewController::selectSaveButton));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(button));
}

void UserInfoDetailViewController::addUserInfoTable() {
    // The rows are built once, from the record of this moment.
    form_ = std::make_unique<UserProfileForm>(QNLoginStatus::sharedInstance().userInfo());
    auto& screen = ui::Screen::main();
    userInfoTable = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight));
    userInfoTable->setName("userInfoTable");
    userInfoTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                       ui::AutoresizingFlexibleHeight);
    userInfoTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    userInfoTable->setShowsVerticalScrollIndicator(false);
    userInfoTable->setShowsHorizontalScrollIndicator(false);
    userInfoTable->setBounces(false);
    userInfoTable->setDataSource(this);
    userInfoTable->setDelegate(this);
    view()->addSubview(userInfoTable);
    setUpQnTableHeaderView();
}

void UserInfoDetailViewController::setUpQnTableHeaderView() {
    double width = ui::Screen::main().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(QNColor::themeColor());
    // The portrait is the screen width divided by 3.2, so a 320-point screen gives a 100-point
    // circle centred in the header; the radius of half the side makes it round.
    double side = width / 3.2;
    userHeaderButton = std::make_shared<ui::Button>(
        ui::Rect((width - side) / 2, (kHeaderHeight - side) / 2, side, side));
    userHeaderButton->setName("userHeaderButton");
    userHeaderButton->setCornerRadius(side / 2);
    userHeaderButton->setClipsToBounds(true);
    userHeaderButton->setBackgroundColor(ui::Color::white());
    userHeaderButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &UserInfoDetailViewController::changeUserHeader));
    auto placeholder = ui::Image::named(kPlaceholderPortrait);
    // With no stored portrait the placeholder shows; otherwise it shows until the download
    // replaces it.
    if (form_->personalImg().empty()) {
        userHeaderButton->setBackgroundImage(placeholder);
    } else {
        web::ImageDownloader::shared().setBackgroundImage(
            userHeaderButton, ServerPath::urlForPath(form_->personalImg()),
            ui::ControlState::Normal, placeholder);
    }
    header->addSubview(userHeaderButton);
    userInfoTable->setTableHeaderView(header);
}

int UserInfoDetailViewController::numberOfRows(ui::TableView&, int) {
    // cellForRow indexes tableDetailMArray with the same row numbers.
    return static_cast<int>(form_->tableItemsArray().size());
}

std::shared_ptr<ui::TableViewCell> UserInfoDetailViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    int row = indexPath.row;
    // One identifier a row: a row's cell keeps its own parts when it comes back into sight.
    auto cell = table.dequeueReusableCell(identifierOf(row), [&] { return makeRowCell(row); });
    auto value = form_->tableDetailMArray()[static_cast<size_t>(row)];
    // Text rows carry a field tagged kTextFieldTag; the phone and card-type rows have none and
    // show their value in the detail label.
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(
            cell->contentView()->viewWithTag(kTextFieldTag))) {
        // Refilled from the form every time, so text typed before a cell scrolled away comes back
        // from the form.
        field->setText(value);
    } else if (cell->detailTextLabel()) {
        cell->detailTextLabel()->setText(value);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> UserInfoDetailViewController::makeRowCell(int row) {
    auto cell =
        std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, identifierOf(row));
    BgView::addRoundCornerBgViewWithCellHeight(*cell, kRowHeight);
    auto caption = std::make_shared<ui::Label>(ui::Rect(30, 11, 120, 30));
    caption->setFont(ui::Font::system(14));
    caption->setTextColor(ui::Color::gray(1.0 / 3));
    caption->setText(form_->tableItemsArray()[static_cast<size_t>(row)]);
    cell->contentView()->addSubview(caption);
    // The phone and card-type rows are not edited in place and keep their selection highlight;
    // selecting them opens another screen or the picker.
    if (row == UserProfileForm::kPhone || row == UserProfileForm::kCardType) {
        cell->detailTextLabel()->setFont(ui::Font::system(14));
        cell->detailTextLabel()->setTextColor(ui::Color::gray(0.5));
        if (row == UserProfileForm::kPhone) {
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        } else {
            auto arrow = std::make_shared<ui::ImageView>(ui::Rect(290, 21, 12, 7));
            arrow->setImage(ui::Image::named("btn_dropbox_icon"));
            cell->setAccessoryView(arrow);
        }
        return cell;
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    double width = ui::Screen::main().width();
    // Placed from the right edge: on a 375-point screen the field spans x 175 to 355.
    auto field = std::make_shared<ui::TextField>(ui::Rect(width - 200, 1, 180, 48));
    field->setTag(kTextFieldTag);
    field->setName("userInfoField" + std::to_string(row));
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    field->setDelegate(this);
    field->setFont(ui::Font::system(14));
    field->setTextColor(ui::Color::gray(0.5));
    field->setTextAlignment(ui::TextAlignment::Right);
    // The row is bound into the callback, so an edit reaches the form by row number and not by
    // field.
    field->addAction(ui::ControlEvent::EditingChanged,
                     ui::weakCallback(this, &UserInfoDetailViewController::didEditRow, row));
    cell->contentView()->addSubview(field);
    return cell;
}

void UserInfoDetailViewController::didEditRow(int row, ui::Control& sender) {
    // Only the form changes here; nothing is sent until saving.
    if (auto* field = dynamic_cast<ui::TextField*>(&sender)) form_->setText(row, field->text());
}

bool UserInfoDetailViewController::shouldBeginEditing(ui::TextField& field) {
    nowEditingTextFiled = std::static_pointer_cast<ui::TextField>(field.shared_from_this());
    // The table is shifted and locked while a field is edited; textFieldShouldReturn unlocks it
    // and puts it back to 0.
    userInfoTable->setContentOffset({0, kEditingOffset});
    userInfoTable->setScrollEnabled(false);
    return true;
}

bool UserInfoDetailViewController::shouldReturn(ui::TextField& field) {
    return textFieldShouldReturn(std::static_pointer_cast<ui::TextField>(field.shared_from_this()));
}

bool UserInfoDetailViewController::textFieldShouldReturn(
    const std::shared_ptr<ui::TextField>& field) {
    // Scrolling comes back even when nothing was being edited.
    userInfoTable->setScrollEnabled(true);
    // With no field in edit, the offset stays as it is and nothing resigns.
    if (!nowEditingTextFiled) return true;
    // `field` may be nowEditingTextFiled itself: keep it before clearing that.
    auto resigning = field;
    nowEditingTextFiled.reset();
    userInfoTable->setContentOffset({0, 0});
    // Returns the field's resign result; a null field counts as done.
    return resigning ? resigning->resignFirstResponder() : true;
}

void UserInfoDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    // Any open picker and any edit are closed before the row acts.
    if (myPickerView) myPickerView->hiddenCustomPickerView();
    textFieldShouldReturn(nowEditingTextFiled);
    if (indexPath.row == UserProfileForm::kPhone) {
        userInfoTable->setContentOffset({0, 0});
        if (auto navigation = navigationController()) {
            navigation->pushViewController(std::make_shared<ChangePhoneViewController>(), true);
        }
    } else if (indexPath.row == UserProfileForm::kCardType) {
        // The picker is made on first use and kept; later selections only refill it.
        if (!myPickerView) setUpMyPickerView();
        userInfoTable->setContentOffset({0, 0});
        std::vector<std::string> labels;
        // Only the labels are shown; the picked index into this list goes as is to the form's
        // chooseIdentityCardType.
        for (const auto& [code, label] : UserProfileForm::identityCardTypes()) {
            labels.push_back(label);
        }
        myPickerView->setPickerViewDataItemsAfterSelectOKButtonBlock(
            labels, ui::weakCallback(this, &UserInfoDetailViewController::didPickIdentityCardType));
    }
}

void UserInfoDetailViewController::setUpMyPickerView() {
    auto& screen = ui::Screen::main();
    myPickerView = CustomPickerView::create(
        {0, screen.height() - ui::Screen::kTopBarsHeight, screen.width(), screen.height() * 3 / 5});
    view()->addSubview(myPickerView);
}

void UserInfoDetailViewController::didPickIdentityCardType(int index) {
    // An index the form refuses leaves the cell unchanged.
    if (!form_->chooseIdentityCardType(index)) return;
    // Shown at once; sent only with "保存".
    if (auto cell = userInfoTable->cellForRowAtIndexPath({0, UserProfileForm::kCardType})) {
        cell->detailTextLabel()->setText(form_->tableDetailMArray()[UserProfileForm::kCardType]);
    }
}

void UserInfoDetailViewController::selectSaveButton() {
    // Checked on the trimmed text, so a name of spaces alone is refused; the typed text is already
    // in the form through didEditRow.
    if (UserProfileForm::trimmed(form_->tableDetailMArray()[UserProfileForm::kNickname]).empty()) {
        MessageAlert::show(UserProfileForm::kEmptyNameMessage);
        return;
    }
    // Ends any edit, which also resets the table offset, before the request goes.
    textFieldShouldReturn(nowEditingTextFiled);
    submitUserInfoChange();
}

void UserInfoDetailViewController::submitUserInfoChange() {
    // The form's own check gives the first problem, which is shown; nothing is sent.
    if (auto problem = form_->saveProblem()) {
        MessageAlert::show(*problem);
        return;
    }
    send(Change::Profile, "QN_APP_USERINFO_CHANGE",
         form_->changeParameters(Language::getLanguage()));
}

void UserInfoDetailViewController::changeUserHeader() {
    auto sheet = ui::ActionSheet::make({
        .cancelButton = "取消",
        .otherButtons = {"从相册选择", "拍照"},
        .onButton =
            ui::weakCallback(this, &UserInfoDetailViewController::actionSheetClickedButtonAtIndex),
    });
    sheet->show();
}

void UserInfoDetailViewController::actionSheetClickedButtonAtIndex(ui::AlertView& sheet,
                                                                   int index) {
    // Only the first two other buttons act, 0 for the library and 1 for the camera; cancel and any
    // other index do nothing.
    if (index == sheet.cancelButtonIndex() || index < 0 || index > 1) return;
    auto source = index == 0 ? media::ImagePickerSourceType::PhotoLibrary
                             : media::ImagePickerSourceType::Camera;
    if (!media::ImagePickerController::isSourceTypeAvailable(source)) {
        // An unavailable source ends here with a log line and no alert.
        foundation::log("该设备无摄像头");
        return;
    }
    auto picker = std::make_shared<media::ImagePickerController>();
    picker->setDelegate(this);
    picker->setAllowsEditing(true);
    picker->setSourceType(source);
    picker->present(*this, true);
}

void UserInfoDetailViewController::didFinishPickingImage(media::ImagePickerController& picker,
                                                         ui::ImagePtr image) {
    // A missing picture and one without pixels both skip the upload; the picker is dismissed
    // either way.
    auto portrait = image ? PortraitImage::imageWithImageScaledToSize(*image, PortraitImage::kSide,
                                                                      PortraitImage::kSide)
                          : nullptr;
    if (portrait) {
        // Shown at once, as the placeholder of no address: a download of the old portrait
        // still on its way no longer replaces it.
        web::ImageDownloader::shared().setBackgroundImage(userHeaderButton, "",
                                                          ui::ControlState::Normal, portrait);
        submitUserHeaderChangeWithImage(portrait);
    } else {
        foundation::log("the picked picture has no pixels");
    }
    picker.dismiss(true);
}

void UserInfoDetailViewController::submitUserHeaderChangeWithImage(const ui::ImagePtr& image) {
    // With no user id in the record, an alert shows and no request is made.
    if (!form_->userId()) {
        MessageAlert::show(Language::text(UserProfileForm::kNoUserIdKey));
        return;
    }
    // When encoding fails, the new portrait already shown on the button stays.
    auto encoded = image ? PortraitImage::jpegBase64(*image) : std::nullopt;
    if (!encoded) {
        foundation::log("the portrait could not be encoded");
        return;
    }
    send(Change::Portrait, "QN_APP_USERINFO_ICON",
         {{"img_binary", *encoded}, {"user_id", *form_->userId()}});
}

void UserInfoDetailViewController::send(Change change, const std::string& serviceCode,
                                        const nlohmann::json& parameters) {
    auto overlay = ui::ProgressHUD::show(view());
    // Both callbacks hold the overlay, so whichever one runs hides it, even when the screen has
    // gone.
    QNRequestManager::sharedManager().POSTAuthSrv(
        serviceCode, parameters,
        ui::alwaysCallback(this, &UserInfoDetailViewController::didAnswerChange, change, overlay),
        ui::alwaysCallback(this, &UserInfoDetailViewController::didFailChange, overlay));
}

void UserInfoDetailViewController::didAnswerChange(Handle screen, Change change, Overlay overlay,
                                                   const RequestOperation&,
                                                   QNRequestManager::Answer answer) {
    // A refusal only hides the overlay; this code shows no message for it.
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        overlay->hide(false);
        return;
    }
    // The member's record follows an accepted change whether or not the screen is still there.
    std::optional<std::string> message = answer.resultText();
    QNLoginStatus::sharedInstance().updateUserInfoUpdateSuccessBlock(ui::alwaysCallback(
        screen, &UserInfoDetailViewController::didRefreshRecord, change, overlay, message));
}

void UserInfoDetailViewController::didRefreshRecord(Handle screen, Change change, Overlay overlay,
                                                    const std::optional<std::string>& message,
                                                    bool refreshed) {
    overlay->hide(false);
    // A failed refresh or an answer without text ends silently once the overlay is gone.
    if (!refreshed || !message) return;
    if (change == Change::Profile) {
        // A profile save returns to the root when the member dismisses the message, through the
        // screen's handle; a portrait change stays on this screen.
        MessageAlert::show(*message, screen.callback(&UserInfoDetailViewController::popToRoot));
    } else {
        MessageAlert::show(*message);
    }
}

void UserInfoDetailViewController::didFailChange(Handle, Overlay overlay, const RequestOperation*,
                                                 const foundation::Error& error) {
    // On a network failure the overlay goes and a failure alert shows, whether or not the screen
    // is still there.
    overlay->hide(false);
    MessageAlert::showRequestFailure("UserInfoDetailViewController", error);
}

void UserInfoDetailViewController::popToRoot() {
    // Pops every screen above the root, this one included.
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
