/*
 * Lays out a 40-pt amount row: a right-aligned two-tone label and a separator at its foot, both
 * sized to the main screen's width when the row is built. setAmountCellWithTitle replaces both
 * parts of the label each time it is called.
 */
#include "orders/submit/OrderTableAmountClassCell.h"

#include "core/util/QNColor.h"
#include "orders/common/OrderRowViews.h"
#include "ui/Screen.h"

OrderTableAmountClassCell::OrderTableAmountClassCell(ui::TableViewCellStyle style,
                                                     std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    OrderRowViews::sizeToScreen(*this, 40);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The standard labels would lie over the row's own views and take their touches.
    textLabel()->setHidden(true);
    double width = ui::Screen::main().width();
    // The label is 190/320 of the screen width, 190 pt on a 320-pt screen, and ends 10 pt from the
    // right edge. Its flexible left margin keeps it at the right when the row widens.
    double labelWidth = width * 190 / 320;
    amountLabel_ = TwoToneLabel::create({width - labelWidth - 10, 5, labelWidth, 30});
    amountLabel_->setName("amountLabel");
    amountLabel_->setTextAlignment(ui::TextAlignment::Right);
    amountLabel_->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    contentView()->addSubview(amountLabel_);
    separatorView_ = std::make_shared<ui::View>(ui::Rect(0, 39, width, 1));
    separatorView_->setBackgroundColor(QNColor::tableViewCellSeparatorDefaultColor());
    separatorView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    contentView()->addSubview(separatorView_);
}

void OrderTableAmountClassCell::setAmountCellWithTitle(const std::string& title,
                                                       const std::string& value) {
    // The three blanks after the title are the gap between the grey caption and the amount.
    amountLabel_->setParts({title + "   ", ui::Font::system(14), ui::Color::gray(0.667)},
                           {value, ui::Font::system(14), QNColor::labelTextColor()});
}
