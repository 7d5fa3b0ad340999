#pragma once

#include <memory>
#include <string>

#include "core/widgets/TwoToneLabel.h"
#include "ui/TableViewCell.h"

// An amount row of the order screens, laid out for 40 pt: the caption in grey, three blanks and
// the amount in the theme colour, on one right-aligned line, over a 1-pt line at its foot.
// Setting it again replaces the line; that is how a screen shows a new amount in a row on screen.
class OrderTableAmountClassCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AmountCell";

    explicit OrderTableAmountClassCell(
        ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
        std::string reuseIdentifier = kReuseIdentifier);

    void setAmountCellWithTitle(const std::string& title, const std::string& value);

    const std::shared_ptr<TwoToneLabel>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<ui::View>& separatorView() const { return separatorView_; }

private:
    std::shared_ptr<TwoToneLabel> amountLabel_;
    std::shared_ptr<ui::View> separatorView_;
};
