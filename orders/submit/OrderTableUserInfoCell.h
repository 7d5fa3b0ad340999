#pragma once

#include <memory>
#include <string>

#include "orders/submit/OrderTableUserInfoCellDelegate.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

// A contact row of order submission, laid out for 40 pt: a required-field star, the caption,
// and the value in a text field, or (for a value chosen from a list) in a grey label. It tells
// its delegate when editing starts and, with its row, the text when editing ends; the return
// key (Done) ends editing. It checks nothing: the screen checks the values on submission.
class OrderTableUserInfoCell : public ui::TableViewCell, private ui::TextFieldDelegate {
public:
    // The row, its text field's delegate: the field holds it weakly, which it can only once a
    // shared_ptr holds the row, so it is made here.
    static std::shared_ptr<OrderTableUserInfoCell> create(ui::TableViewCellStyle style,
                                                          std::string reuseIdentifier);
    explicit OrderTableUserInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    // Shows the picker label in place of the text field.
    void usePickerLabel();

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::TextField>& insertTextField() const { return insertTextField_; }
    const std::shared_ptr<ui::Label>& pickerLabel() const { return pickerLabel_; }

    int cellRow() const { return cellRow_; }
    void setCellRow(int row) { cellRow_ = row; }
    void setDelegate(OrderTableUserInfoCellDelegate* delegate) { delegate_ = delegate; }

private:
    void didBeginEditing(ui::TextField& field) override;
    void didEndEditing(ui::TextField& field) override;
    bool shouldReturn(ui::TextField& field) override;

    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::TextField> insertTextField_;
    std::shared_ptr<ui::Label> pickerLabel_;
    ui::WeakDelegate<OrderTableUserInfoCellDelegate> delegate_;
    int cellRow_ = 0;
};
