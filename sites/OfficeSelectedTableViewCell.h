#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/WeakDelegate.h"

// Hears which chosen workplace the member removed.
class OfficeSelectedTableViewCellDelegate : public virtual ui::Delegate {
public:
    virtual ~OfficeSelectedTableViewCellDelegate() = default;
    virtual void deleteBookedOfficeOrderWithRow(int row) = 0;
};

// One chosen workplace: its picture, kind, floor and code, and a bar with its rent and deposit.
// A leftward swipe slides a delete button in from the right edge, a rightward one slides it
// out again; a tap on it removes the workplace.
class OfficeSelectedTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 120;
    static constexpr double kDeleteWidth = 52;
    static constexpr double kSlideDuration = 0.3;
    static constexpr const char* kPlaceholder = "img-title-bg";

    explicit OfficeSelectedTableViewCell(std::string reuseIdentifier);
    static std::shared_ptr<OfficeSelectedTableViewCell> create(const std::string& reuseIdentifier);

    // Held weakly: a row never keeps its screen.
    void setOfficeSelectedCellDelegate(OfficeSelectedTableViewCellDelegate* delegate) {
        officeSelectedCellDelegate_ = delegate;
    }
    void setCellViewWithListCellDataDictionary(const nlohmann::json& row, int index);

    void swipToShowDeleteButton();
    void swipToHiddenDeleteButton();
    void selectDeleteButton();

    int cellRow() const { return cellRow_; }

    std::shared_ptr<ui::ImageView> productImageView;
    std::shared_ptr<ui::Label> productTypeLabel;
    std::shared_ptr<ui::Label> priceLabel;
    std::shared_ptr<ui::Label> depositPriceLabel;
    std::shared_ptr<ui::Button> deleteButton;

private:
    void build();
    void moveDeleteButton(double x, bool animated);

    int cellRow_ = 0;
    ui::WeakDelegate<OfficeSelectedTableViewCellDelegate> officeSelectedCellDelegate_;
};
