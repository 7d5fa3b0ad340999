/*
 * Builds a fixed-layout row for one chosen workplace and fills it from a product JSON row read
 * through WorkbenchProductRow. Use create() rather than the constructor alone, because build()
 * makes every subview the other methods touch. The delete button starts at x equal to the screen
 * width, just off the right edge. The swipes and each refill move it by its x only, through
 * moveDeleteButton. A tap closes it and passes the index stored by the last fill to the delegate,
 * if that delegate still exists.
 */
#include "sites/OfficeSelectedTableViewCell.h"

#include <algorithm>

#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/gateway/ServerPath.h"
#include "core/util/MoneyFormat.h"
#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "orders/submit/WorkbenchProductRow.h"
#include "ui/Image.h"
#include "ui/Screen.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

namespace {

// Shared by every label in the price bar, so captions, signs and amounts all use white system
// text.
std::shared_ptr<ui::Label> whiteLabel(ui::Rect frame, double size, const std::string& text,
                                      ui::TextAlignment alignment) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(ui::Font::system(size));
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(alignment);
    label->setText(text);
    return label;
}

}  // namespace

OfficeSelectedTableViewCell::OfficeSelectedTableViewCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

std::shared_ptr<OfficeSelectedTableViewCell> OfficeSelectedTableViewCell::create(
    const std::string& reuseIdentifier) {
    auto cell = std::make_shared<OfficeSelectedTableViewCell>(reuseIdentifier);
    cell->build();
    return cell;
}

void OfficeSelectedTableViewCell::build() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto& content = contentView();
    // Layout follows the main screen's width, not the cell's own bounds, so every x below is in
    // screen points; on a 375 pt screen the bar below is 375 − 24 = 351 wide.
    double width = ui::Screen::main().width();

    productImageView = std::make_shared<ui::ImageView>(ui::Rect(20, 10, 90, 70));
    productImageView->setName("productImageView");
    productImageView->setCornerRadius(5);
    productImageView->setClipsToBounds(true);
    content->addSubview(productImageView);

    // 200 wide where the phone has room; on a 320 pt phone it ends inside the row's box.
    productTypeLabel =
        std::make_shared<ui::Label>(ui::Rect(130, 10, std::min(200.0, width - 140), 50));
    productTypeLabel->setName("productTypeLabel");
    productTypeLabel->setNumberOfLines(0);
    productTypeLabel->setFont(ui::Font::system(15));
    productTypeLabel->setAdjustsFontSizeToFitWidth(true);
    content->addSubview(productTypeLabel);

    // The bar spans the row 12 pt in from each side, from y 88 to 113, below the picture's 10 to
    // 80 and inside the 120 pt row.
    auto bar = std::make_shared<ui::View>(ui::Rect(12, 88, width - 24, 25));
    bar->setBackgroundColor(QNColor::themeColor());
    bar->setCornerRadius(2);
    bar->setClipsToBounds(true);
    // The full-width yen sign is wider than its 11 pt: it shrinks to fit rather than turn
    // into an ellipsis.
    auto yen = [](double x) {
        auto sign = whiteLabel({x, 5, 11, 20}, 15, "￥", ui::TextAlignment::Right);
        sign->setAdjustsFontSizeToFitWidth(true);
        sign->setMinimumScaleFactor(0.5);
        return sign;
    };
    // Captions and amounts sit at fixed x whatever the width: caption 0–30, sign 30–41, rent
    // 41–92, caption 103–133, sign 133–144, deposit 144–195.
    bar->addSubview(whiteLabel({0, 5, 30, 20}, 13, "租金", ui::TextAlignment::Right));
    bar->addSubview(yen(30));
    priceLabel = whiteLabel({41, 5, 51, 20}, 15, "", ui::TextAlignment::Left);
    priceLabel->setName("priceLabel");
    bar->addSubview(priceLabel);
    bar->addSubview(whiteLabel({103, 5, 30, 20}, 13, "押金", ui::TextAlignment::Left));
    bar->addSubview(yen(133));
    depositPriceLabel = whiteLabel({144, 5, 51, 20}, 15, "", ui::TextAlignment::Left);
    depositPriceLabel->setName("depositPriceLabel");
    bar->addSubview(depositPriceLabel);
    // Amounts shrink rather than lose a digit.
    for (const auto& amount : {priceLabel, depositPriceLabel}) {
        amount->setAdjustsFontSizeToFitWidth(true);
        amount->setMinimumScaleFactor(0.5);
    }
    content->addSubview(bar);

    // Starts at x = screen width, just past the right edge; 116 tall from y 2, it covers nearly
    // the whole 120 pt row once slid in.
    deleteButton = std::make_shared<ui::Button>(ui::Rect(width, 2, kDeleteWidth, 116));
    deleteButton->setName("deleteButton");
    deleteButton->setBackgroundImage(ui::Image::named("btn_del_icon"));
    deleteButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &OfficeSelectedTableViewCell::selectDeleteButton));
    content->addSubview(deleteButton);

    // The recognizers sit on the cell itself and only slide the button; a second leftward swipe
    // animates to the same open x again.
    auto left = std::make_shared<ui::SwipeGestureRecognizer>(
        ui::weakCallback(this, &OfficeSelectedTableViewCell::swipToShowDeleteButton),
        ui::SwipeLeft);
    auto right = std::make_shared<ui::SwipeGestureRecognizer>(
        ui::weakCallback(this, &OfficeSelectedTableViewCell::swipToHiddenDeleteButton),
        ui::SwipeRight);
    addGestureRecognizer(left);
    addGestureRecognizer(right);
}

void OfficeSelectedTableViewCell::setCellViewWithListCellDataDictionary(const nlohmann::json& row,
                                                                        int index) {
    // Kept for selectDeleteButton; a table reload that refills this row with a new index renews
    // it.
    cellRow_ = index;
    WorkbenchProductRow product(row);
    auto placeholder = ui::Image::named(kPlaceholder);
    if (auto path = product.firstSmallPicturePath()) {
        web::ImageDownloader::shared().setImage(productImageView, ServerPath::urlForPath(*path),
                                                placeholder);
    } else {
        // A late picture of the row shown before must not land here.
        productImageView->setImageUrl("", placeholder);
    }
    // Stays empty when the row has no product_type or the class cache has no entry for it, and the
    // first line then simply lacks a class name.
    std::string className;
    if (auto type = foundation::Json::text(row, "product_type")) {
        className =
            AppProductLargeAndSmallClass::shareInstance().getObjectByKey(*type).value_or("");
    }
    // Two lines split by the newline: subtype and class name first, then floor name and product
    // code joined by a comma.
    productTypeLabel->setText(product.text("product_subtype") + " 人" + className + " \n" +
                              product.text("floor_name") + ", " + product.text("product_code"));
    // No rent in the row leaves the label empty; a rent MoneyFormat::shortest cannot format is
    // shown as its JSON label text instead.
    const nlohmann::json* rent = product.rent();
    priceLabel->setText(
        rent ? MoneyFormat::shortest(*rent).value_or(foundation::Json::labelText(*rent)) : "");
    // The deposit is shown as the row's text, with no money formatting.
    depositPriceLabel->setText(product.text("deposit"));
    // A reused row starts closed.
    moveDeleteButton(ui::Screen::main().width(), false);
}

// Only x changes; y, width and height keep what build() set. The animated block captures the new
// frame by value and runs for kSlideDuration, 0.3 s.
void OfficeSelectedTableViewCell::moveDeleteButton(double x, bool animated) {
    ui::Rect frame = deleteButton->frame();
    frame.origin.x = x;
    if (!animated) {
        deleteButton->setFrame(frame);
        return;
    }
    ui::View::animate(kSlideDuration, [this, frame] { deleteButton->setFrame(frame); });
}

void OfficeSelectedTableViewCell::swipToShowDeleteButton() {
    // The open position leaves 5 pt before the right edge: on a 320 pt screen x = 320 − 52 − 5 =
    // 263.
    moveDeleteButton(ui::Screen::main().width() - kDeleteWidth - 5, true);
}

void OfficeSelectedTableViewCell::swipToHiddenDeleteButton() {
    moveDeleteButton(ui::Screen::main().width(), true);
}

void OfficeSelectedTableViewCell::selectDeleteButton() {
    // Closed at once, before the delegate runs, so the button is already off screen whatever the
    // delegate then does to the table.
    moveDeleteButton(ui::Screen::main().width(), false);
    if (auto delegate = officeSelectedCellDelegate_.lock()) {
        delegate->deleteBookedOfficeOrderWithRow(cellRow_);
    }
}
