/*
 * The add-member screen is a six-row table: four text fields, an identity type row that opens a
 * picker, and an administrator switch. Save reads the values back from the views by tag and checks
 * them with AddMemberForm. It then posts MemberRequests::addition. saving_ blocks repeated saves
 * until a refusal or failure clears it. Success removes the screen from the navigation stack.
 */
#include "member/company/My5TAddMembersViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Log.h"
#include "member/company/MemberRequests.h"
#include "member/company/My5TAddMembersSetAdministratorTableViewCell.h"
#include "member/company/My5TAddMembersTableViewCell.h"
#include "member/company/MyQNIdentityCardTypeTableViewCell.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Switch.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {

// Describes one field row: its reuse identifier, its caption and placeholder language keys, the
// tag its field carries, and its keyboard.
struct FieldRow {
    const char* identifier;
    const char* captionKey;
    const char* placeholderKey;
    int tag;
    ui::KeyboardType keyboard;
};

// The rows with a field, by row; the type row (3) and the switch row (5) are built apart.
const FieldRow* fieldRow(int row) {
    // The empty entry at index 3 keeps array indexes equal to row numbers; fieldRow never returns
    // it.
    static const FieldRow rows[] = {
        {"cell0", "user.name", "user.input.name", My5TAddMembersViewController::kNameTag,
         ui::KeyboardType::Default},
        {"cell1", "user.telephone", "user.input.telephone", My5TAddMembersViewController::kPhoneTag,
         ui::KeyboardType::NumberPad},
        {"cell2", "user.email", "user.input.email", My5TAddMembersViewController::kEmailTag,
         ui::KeyboardType::Default},
        {},
        {"cell4", "user.certificate", "user.input.certificate",
         My5TAddMembersViewController::kCardNumberTag, ui::KeyboardType::Default},
    };
    // Row 3, row 5 and rows out of range give nullptr, which sends cellForRow to its type or
    // switch branch.
    if (row < 0 || row >= 5 || row == My5TAddMembersViewController::kTypeRow) return nullptr;
    return &rows[row];
}

// Rows 0 to 4 are the fields and the type row (row 3), and row 5 is the switch.
constexpr int kRowCount = 6;
constexpr const char* kPromptTitle = "提示";

void showPrompt(const std::string& message) {
    MessageAlert::show(message, {.title = kPromptTitle, .button = "好"});
}

}  // namespace

void My5TAddMembersViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(Language::text("myqnpage.tablecell.adduser.title", ""));
    // Codes and texts are filled in step, so one picker index picks the matching entry in both
    // arrays.
    for (const auto& type : AddMemberForm::identityTypes()) {
        dicCodeArray.push_back(type.code);
        dicDescArray.push_back(type.text);
    }
    // The default code is the first type, which matches the text the type row shows when it is
    // built.
    idenCodeString_ = dicCodeArray.front();
    ::NavigationBar::setBackButtonTitle(*this, "");
    initRightButton();
    initTableView();
}

void My5TAddMembersViewController::initRightButton() {
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::make({
        .title = Language::text("myqnpage.tablecell.userlist.save.title", ""),
        .style = ui::BarButtonItemStyle::Plain,
        .action = ui::weakCallback(this, &My5TAddMembersViewController::rightButtonAction),
    }));
}

void My5TAddMembersViewController::initTableView() {
    auto& screen = ui::Screen::main();
    myTableView = std::make_shared<ui::TableView>(
        ui::Rect(0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight));
    myTableView->setName("addMembersTable");
    myTableView->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                     ui::AutoresizingFlexibleHeight);
    myTableView->setRowHeight(kRowHeight);
    myTableView->setBounces(false);
    myTableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    // The controller supplies the rows as data source and handles row taps and field events as
    // delegate.
    myTableView->setDataSource(this);
    myTableView->setDelegate(this);
    view()->addSubview(myTableView);
}

int My5TAddMembersViewController::numberOfRows(ui::TableView&, int) {
    return kRowCount;
}

std::shared_ptr<ui::TableViewCell> My5TAddMembersViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    int row = indexPath.row;
    std::shared_ptr<ui::TableViewCell> made;
    if (const FieldRow* field = fieldRow(row)) {
        auto cell = table.dequeueReusableCell(field->identifier, [&] {
            auto made = std::make_shared<My5TAddMembersTableViewCell>(
                ui::TableViewCellStyle::Default, field->identifier);
            return made;
        });
        cell->titleLable->setText(Language::text(field->captionKey, ""));
        auto& input = cell->inputTextField;
        // Tag and delegate are set on every reuse, because textOfTag and didSelectRow find the
        // fields by tag.
        input->setTag(field->tag);
        input->setName("addMemberField" + std::to_string(row));
        input->setDelegate(this);
        input->setTextAlignment(ui::TextAlignment::Right);
        input->setPlaceholder(Language::text(field->placeholderKey, ""));
        input->setPlaceholderFont(ui::Font::bold(14));
        input->setKeyboardType(field->keyboard);
        // The name field takes focus when its row is built, so the keyboard opens on it.
        if (row == 0) input->becomeFirstResponder();
        made = cell;
    } else if (row == kTypeRow) {
        auto cell = table.dequeueReusableCell("cell3", [&] {
            auto made = std::make_shared<MyQNIdentityCardTypeTableViewCell>(
                ui::TableViewCellStyle::Default, "cell3");
            return made;
        });
        // The row shows the first type's text.
        if (!dicDescArray.empty()) cell->textDetailLable->setText(dicDescArray.front());
        made = cell;
    } else {
        // The switch row is not dequeued; each build makes a new cell.
        made = std::make_shared<My5TAddMembersSetAdministratorTableViewCell>();
    }
    made->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return made;
}

void My5TAddMembersViewController::setUpMyPickerView() {
    auto& screen = ui::Screen::main();
    // The picker starts at y equal to the screen height minus the top bars and is three fifths of
    // the screen height tall.
    myPickerView = CustomPickerView::create(ui::Rect(
        0, screen.height() - ui::Screen::kTopBarsHeight, screen.width(), screen.height() * 3 / 5));
    myPickerView->setName("myPickerView");
    view()->addSubview(myPickerView);
}

void My5TAddMembersViewController::didSelectRow(ui::TableView&, ui::IndexPath indexPath) {
    // The picker is made on the first tap of any row, before the row is checked.
    if (!myPickerView) setUpMyPickerView();
    if (indexPath.row != kTypeRow) return;
    // The keyboard is put away so that it does not cover the picker.
    for (int tag : {kNameTag, kPhoneTag, kEmailTag, kCardNumberTag}) {
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(view()->viewWithTag(tag))) {
            field->resignFirstResponder();
        }
    }
    if (dicCodeArray.empty()) return;
    myPickerView->setPickerViewDataItemsAfterSelectOKButtonBlock(
        dicDescArray, ui::weakCallback(this, &My5TAddMembersViewController::didPickType));
}

void My5TAddMembersViewController::didPickType(int row) {
    // An index outside the list changes nothing.
    if (row < 0 || static_cast<size_t>(row) >= dicCodeArray.size()) return;
    setCellDetailLabelWithCellRow(kTypeRow, dicDescArray[static_cast<size_t>(row)]);
    // Text and code change together, so Save sends the code of the type the row shows.
    idenCodeString_ = dicCodeArray[static_cast<size_t>(row)];
}

void My5TAddMembersViewController::setCellDetailLabelWithCellRow(int row, const std::string& text) {
    // When the row's cell is not a type cell, or there is none, the text stays as it is.
    if (auto cell = std::dynamic_pointer_cast<MyQNIdentityCardTypeTableViewCell>(
            myTableView->cellForRowAtIndexPath({0, row}))) {
        cell->textDetailLable->setText(text);
    }
}

void My5TAddMembersViewController::didBeginEditing(ui::TextField&) {
    // Starting to edit a field hides the picker so the two do not overlap.
    if (myPickerView) myPickerView->hiddenCustomPickerView();
}

bool My5TAddMembersViewController::shouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

// Looks through the whole view for the tag. A text field gives its text, a label (the type row's
// detail) gives its text, and anything else gives an empty string.
std::string My5TAddMembersViewController::textOfTag(int tag) {
    auto found = view()->viewWithTag(tag);
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(found)) return field->text();
    if (auto label = std::dynamic_pointer_cast<ui::Label>(found)) return label->text();
    return "";
}

void My5TAddMembersViewController::rightButtonAction() {
    // The member is being added: a second Save would add them twice.
    if (saving_) return;
    AddMemberForm::Input input{
        .name = textOfTag(kNameTag),
        .phone = textOfTag(kPhoneTag),
        .email = textOfTag(kEmailTag),
        .cardTypeText = textOfTag(MyQNIdentityCardTypeTableViewCell::kDetailTag),
        .cardNumber = textOfTag(kCardNumberTag),
    };
    // Only the first problem is shown, and nothing is sent.
    if (auto problem = AddMemberForm::problem(input)) {
        showPrompt(*problem);
        return;
    }
    addUsers(input);
}

void My5TAddMembersViewController::addUsers(const AddMemberForm::Input& input) {
    auto caller = MemberRequests::Caller::current();
    // With nobody signed in nothing is sent, and saving_ stays false so Save works again.
    if (!caller) return;
    auto toggle = std::dynamic_pointer_cast<ui::Switch>(
        view()->viewWithTag(My5TAddMembersSetAdministratorTableViewCell::kSwitchTag));
    // A switch that cannot be found counts as off, which adds an ordinary member.
    bool administrator = toggle && toggle->isOn();
    memberLevelString = administrator ? "1" : "0";
    MemberRequests::NewMember member{
        .name = input.name,
        .phone = input.phone,
        .email = input.email,
        .cardNumber = input.cardNumber,
        .cardTypeCode = idenCodeString_,
        .administrator = administrator,
    };
    // saving_ is set just before the post. A refusal or failure clears it through savingEnded. On
    // success it stays set while the screen leaves.
    saving_ = true;
    QNRequestManager::sharedManager().POSTAuthSrv(
        MemberRequests::kAddChange, MemberRequests::addition(*caller, member),
        ui::alwaysCallback(this, &My5TAddMembersViewController::didAnswerAddition),
        ui::alwaysCallback(this, &My5TAddMembersViewController::didFailAddition));
}

void My5TAddMembersViewController::didAnswerAddition(
    ui::WeakHandle<My5TAddMembersViewController> form, const RequestOperation&,
    GatewayAnswer answer) {
    // A status that is not yes re-enables Save; this path shows no message.
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        form.call(&My5TAddMembersViewController::savingEnded);
        return;
    }
    form.call(&My5TAddMembersViewController::leave);
}

void My5TAddMembersViewController::leave() {
    // Saved: the form stays closed to further taps while it slides away.
    if (auto navigation = navigationController()) {
        // The screen is removed from the stack with animation.
        navigation->removeViewController(shared_from_this(), true);
    }
}

void My5TAddMembersViewController::didFailAddition(
    ui::WeakHandle<My5TAddMembersViewController> form, const RequestOperation*,
    const foundation::Error& error) {
    form.call(&My5TAddMembersViewController::savingEnded);
    // A failed request re-enables Save, then shows the request failure for the add/change service.
    MessageAlert::showRequestFailure(MemberRequests::kAddChange, error);
}
