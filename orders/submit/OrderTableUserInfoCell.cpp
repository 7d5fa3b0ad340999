#include "orders/submit/OrderTableUserInfoCell.h"

#include "core/util/QNColor.h"
#include "orders/common/OrderRowViews.h"
#include "ui/Screen.h"

OrderTableUserInfoCell::OrderTableUserInfoCell(ui::TableViewCellStyle style,
                                               std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    // The row is as wide as the screen from the start; the value keeps its place when a
    // disclosure mark narrows the content.
    OrderRowViews::sizeToScreen(*this, 40);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The standard labels would lie over the row's own views and take their touches.
    textLabel()->setHidden(true);
    if (detailTextLabel()) detailTextLabel()->setHidden(true);
    double width = ui::Screen::main().width();
    double fieldWidth = width * 200 / 320;

    auto star = std::make_shared<ui::Label>(ui::Rect(10, 10, 10, 20));
    star->setText("*");
    star->setTextColor(QNColor::labelTextColor());
    star->setTextAlignment(ui::TextAlignment::Right);
    star->setFont(ui::Font::system(15));
    contentView()->addSubview(star);

    titleLabel_ = std::make_shared<ui::Label>(ui::Rect(20, 5, 75, 30));
    titleLabel_->setName("titleLabel");
    titleLabel_->setTextColor(ui::Color::gray(0.667));
    titleLabel_->setFont(ui::Font::system(14));
    contentView()->addSubview(titleLabel_);

    insertTextField_ =
        std::make_shared<ui::TextField>(ui::Rect(width - fieldWidth - 20, 5, fieldWidth, 30));
    insertTextField_->setName("insertTextField");
    insertTextField_->setFont(ui::Font::system(14));
    insertTextField_->setTextAlignment(ui::TextAlignment::Right);
    insertTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
    contentView()->addSubview(insertTextField_);

    pickerLabel_ =
        std::make_shared<ui::Label>(ui::Rect(width - fieldWidth - 25, 5, fieldWidth, 30));
    pickerLabel_->setName("pickerLabel");
    pickerLabel_->setTextColor(ui::Color::gray(0.667));
    pickerLabel_->setTextAlignment(ui::TextAlignment::Right);
    pickerLabel_->setFont(ui::Font::system(14));
    pickerLabel_->setHidden(true);
    contentView()->addSubview(pickerLabel_);

    // As wide as the row: it keeps its width when a disclosure mark narrows the content, and
    // runs on under the mark (the content does not clip).
    auto line = std::make_shared<ui::View>(ui::Rect(0, 39, width, 1));
    line->setBackgroundColor(QNColor::tableViewCellSeparatorDefaultColor());
    contentView()->addSubview(line);
}

std::shared_ptr<OrderTableUserInfoCell> OrderTableUserInfoCell::create(
    ui::TableViewCellStyle style, std::string reuseIdentifier) {
    auto cell = std::make_shared<OrderTableUserInfoCell>(style, std::move(reuseIdentifier));
    cell->insertTextField_->setDelegate(cell.get());
    return cell;
}

void OrderTableUserInfoCell::usePickerLabel() {
    pickerLabel_->setHidden(false);
    insertTextField_->setHidden(true);
}

void OrderTableUserInfoCell::didBeginEditing(ui::TextField& field) {
    if (auto delegate = delegate_.lock()) delegate->beginChangeTextField(field);
}

void OrderTableUserInfoCell::didEndEditing(ui::TextField& field) {
    if (auto delegate = delegate_.lock())
        delegate->changeInsertTextFiledText(field.text(), cellRow_);
}

bool OrderTableUserInfoCell::shouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}
