/*
 * Builds a fixed-layout row for one workplace group and keeps its chosen count only in the count
 * label's text. The minus and plus buttons read that text, step it between 0 and the group's
 * bound, and report a change to the weakly held delegate together with the row index stored when
 * the row was last filled. Filling a row rewrites the count, the highlight, the row index and the
 * bound, so a reused cell shows the count its owner passes in rather than one left over from an
 * earlier row.
 */
#include "sites/OfficeListTableViewCell.h"

#include "core/util/QNColor.h"
#include "sites/WorkplaceGroupList.h"
#include "sites/WorkplaceSearch.h"
#include "ui/WeakCallback.h"

OfficeListTableViewCell::OfficeListTableViewCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

std::shared_ptr<OfficeListTableViewCell> OfficeListTableViewCell::create(
    const std::string& reuseIdentifier) {
    // build must run after construction; a cell made with the constructor alone has null subview
    // pointers.
    auto cell = std::make_shared<OfficeListTableViewCell>(reuseIdentifier);
    cell->build();
    return cell;
}

void OfficeListTableViewCell::build() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto& content = contentView();

    // Hidden until the row has a count of at least 1; setCellViewWithListCellDataDictionary and
    // changeSelectNumber toggle it.
    selectHighlightView = std::make_shared<ui::View>(ui::Rect(11, 4, 10, 72));
    selectHighlightView->setBackgroundColor(QNColor::themeColor());
    selectHighlightView->setCornerRadius(3);
    selectHighlightView->setHidden(true);
    content->addSubview(selectHighlightView);

    productTypeLabel = std::make_shared<ui::Label>(ui::Rect(30, 10, 160, 20));
    productTypeLabel->setName("productTypeLabel");
    productTypeLabel->setFont(ui::Font::system(15));
    content->addSubview(productTypeLabel);

    priceLabel = std::make_shared<ui::Label>(ui::Rect(190, 10, 40, 20));
    priceLabel->setName("priceLabel");
    priceLabel->setFont(ui::Font::system(13));
    priceLabel->setAdjustsFontSizeToFitWidth(true);
    priceLabel->setMinimumScaleFactor(0.5);
    // A line across the list price: it reads struck through.
    priceStrikeView = std::make_shared<ui::View>(ui::Rect(0, 10, 40, 2));
    priceStrikeView->setBackgroundColor(ui::Color::gray(0.6));
    priceLabel->addSubview(priceStrikeView);
    content->addSubview(priceLabel);

    finalPriceLabel = std::make_shared<ui::Label>(ui::Rect(230, 10, 85, 20));
    finalPriceLabel->setName("finalPriceLabel");
    finalPriceLabel->setFont(ui::Font::system(13));
    finalPriceLabel->setTextColor(QNColor::labelTextColor());
    finalPriceLabel->setAdjustsFontSizeToFitWidth(true);
    finalPriceLabel->setMinimumScaleFactor(0.5);
    content->addSubview(finalPriceLabel);

    // Both steppers call changeSelectNumber, which tells them apart by tag.
    auto stepper = [this](ui::Rect frame, int tag, const char* title) {
        auto button = std::make_shared<ui::Button>(frame);
        button->setTag(tag);
        button->titleLabel()->setFont(ui::Font::bold(24));
        button->setTitle(title);
        button->setTitleColor(QNColor::labelTextColor());
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &OfficeListTableViewCell::changeSelectNumber));
        contentView()->addSubview(button);
        return button;
    };
    minusButton = stepper({20, 33, 35, 35}, kMinusTag, "-");
    minusButton->setName("minusButton");
    plusButton = stepper({145, 33, 35, 35}, kPlusTag, "+");
    plusButton->setName("plusButton");

    selectNumberLabel = std::make_shared<ui::Label>(ui::Rect(55, 43, 90, 20));
    selectNumberLabel->setName("selectNumberLabel");
    selectNumberLabel->setFont(ui::Font::system(13));
    selectNumberLabel->setTextColor(ui::Color::gray(0.5));
    selectNumberLabel->setTextAlignment(ui::TextAlignment::Center);
    selectNumberLabel->setBorder(1, QNColor::borderColor());
    // Starts at 0 so a cell that was never filled reads as nothing chosen.
    selectNumberLabel->setText("0");
    content->addSubview(selectNumberLabel);
}

void OfficeListTableViewCell::setCellViewWithListCellDataDictionary(const nlohmann::json& group,
                                                                    int row, int64_t count) {
    selectNumberLabel->setText(std::to_string(count));
    selectHighlightView->setHidden(count < 1);
    cellIndexPathRow_ = row;
    auto text = WorkplaceGroupList::rowText(group);
    productTypeLabel->setText(text.type);
    priceLabel->setText(text.listPrice);
    priceLabel->setHidden(!text.showsListPrice);
    finalPriceLabel->setText(text.finalPrice);
    // This bound caps the plus button; a bound below 1 also makes selectBookButton do nothing.
    remainedNumber_ = WorkplaceGroupList::boundOf(group);
}

void OfficeListTableViewCell::changeSelectNumber(ui::Control& sender) {
    // The count is parsed back from the label, the only place the cell keeps it.
    int64_t count = WorkplaceSearch::countOf(selectNumberLabel->text());
    int64_t before = count;
    // Plus stops at the bound and minus at 0: with a bound of 2 and a count of 2, plus changes
    // nothing and no delegate call follows.
    if (sender.tag() == kPlusTag && count < remainedNumber_) ++count;
    if (sender.tag() == kMinusTag && count >= 1) --count;
    // Only a real change reaches the delegate, so taps at either end stay silent.
    if (count != before) {
        selectNumberLabel->setText(std::to_string(count));
        // When the delegate is gone the change is dropped, though the label still shows it.
        if (auto delegate = officeListCellDelegate_.lock()) {
            delegate->changeSelectNumber(count, cellIndexPathRow_);
        }
    }
    selectHighlightView->setHidden(count < 1);
}

void OfficeListTableViewCell::selectBookButton() {
    if (remainedNumber_ < 1) return;
    if (auto delegate = officeListCellDelegate_.lock()) {
        delegate->showBookOfficeDetailViewWithIndex(cellIndexPathRow_);
    }
}
