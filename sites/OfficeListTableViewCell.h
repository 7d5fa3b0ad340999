#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/WeakDelegate.h"

// Hears the count a member chose on a group's row.
class OfficeListCellDelegate : public virtual ui::Delegate {
public:
    virtual ~OfficeListCellDelegate() = default;
    virtual void changeSelectNumber(int64_t count, int row) = 0;
    // Asked by the row's book action; no control sends it today.
    virtual void showBookOfficeDetailViewWithIndex(int /*row*/) {}
};

// One workplace group: its kind, its list price struck through beside the final price when they
// differ, and a minus and a plus button around the count chosen, which runs from 0 to what the
// group offers. A bar on the left marks a row with a count.
class OfficeListTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 80;
    static constexpr int kMinusTag = 100;
    static constexpr int kPlusTag = 101;

    explicit OfficeListTableViewCell(std::string reuseIdentifier);
    static std::shared_ptr<OfficeListTableViewCell> create(const std::string& reuseIdentifier);

    // Held weakly: a row never keeps its screen.
    void setOfficeListCellDelegate(OfficeListCellDelegate* delegate) {
        officeListCellDelegate_ = delegate;
    }
    // Shows a group; `count` is the one chosen for the row before.
    void setCellViewWithListCellDataDictionary(const nlohmann::json& group, int row, int64_t count);
    // The minus and plus buttons.
    void changeSelectNumber(ui::Control& sender);
    // Asks the delegate for the group's details when something is free.
    void selectBookButton();

    int64_t remainedNumber() const { return remainedNumber_; }
    int cellIndexPathRow() const { return cellIndexPathRow_; }

    std::shared_ptr<ui::View> selectHighlightView;
    std::shared_ptr<ui::Label> productTypeLabel;
    std::shared_ptr<ui::Label> priceLabel;
    std::shared_ptr<ui::View> priceStrikeView;
    std::shared_ptr<ui::Label> finalPriceLabel;
    std::shared_ptr<ui::Label> selectNumberLabel;
    std::shared_ptr<ui::Button> minusButton;
    std::shared_ptr<ui::Button> plusButton;

private:
    void build();

    int64_t remainedNumber_ = 0;
    int cellIndexPathRow_ = 0;
    ui::WeakDelegate<OfficeListCellDelegate> officeListCellDelegate_;
};
