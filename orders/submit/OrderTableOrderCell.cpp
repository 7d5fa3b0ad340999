/*
 * Builds one booked-order row from its layout file and fills it from a single JSON row. load
 * registers the two-tone label type, then loads the layout. awakeFromLayout turns selection off,
 * sets default captions and adds a bottom separator. setOrderCellDictionary picks meeting-room or
 * workplace text, resets the caption gap for that kind, and writes each caption and value pair
 * through labelAttributedWithTitle. The captions live in members, so the latest setCaptions call
 * decides the gap that every later fill uses.
 */
#include "orders/submit/OrderTableOrderCell.h"

#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/language/Language.h"
#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "ui/ViewFactory.h"

namespace {

// Reads one member of the row as label text, so both kinds of booking read their keys the same
// way.
std::string field(const nlohmann::json& row, const char* key) {
    return foundation::Json::labelText(row, key);
}

}  // namespace

// Binds each member to the layout view with the same outlet name.
OrderTableOrderCell::OrderTableOrderCell() {
    declareOutlet("projectLabel", projectLabel);
    declareOutlet("productTypeLabel", productTypeLabel);
    declareOutlet("checkInLabel", checkInLabel);
    declareOutlet("checkOutLabel", checkOutLabel);
    declareOutlet("rentLabel", rentLabel);
    declareOutlet("depositLabel", depositLabel);
}

std::shared_ptr<OrderTableOrderCell> OrderTableOrderCell::load() {
    // The figures are two-tone lines: the layout names them by their type.
    ui::ViewFactory::shared().registerType(TwoToneLabel::layoutType());
    return loadFromLayout<OrderTableOrderCell>(kLayoutName);
}

void OrderTableOrderCell::awakeFromLayout() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // A four-space default; setOrderCellDictionary sets the gap again for each kind of booking.
    setCaptions("    ");
    // Sits at y = kHeight - 1 = 109, across the full width, and stretches with the cell.
    auto line = std::make_shared<ui::View>(ui::Rect(0, kHeight - 1, frame().width(), 1));
    line->setBackgroundColor(QNColor::tableViewCellSeparatorDefaultColor());
    line->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    contentView()->addSubview(line);
}

// The gap pads only the check-in and check-out captions; rent and deposit always get four spaces.
// For example, a meeting room gives "Check In " and a workplace gives "Check In    ".
void OrderTableOrderCell::setCaptions(const std::string& gap) {
    checkInTitle_ = Language::text("orderpage.checkin.text", "Check In") + gap;
    checkOutTitle_ = Language::text("orderpage.checkout.text", "Check Out") + gap;
    rentPriceTitle_ = Language::text("orderpage.rentprice.text", "Rent") + "    ";
    depositPriceTitle_ = Language::text("orderpage.depositprice.text", "Deposit") + "    ";
}

void OrderTableOrderCell::labelAttributedWithTitle(const std::string& title,
                                                   const std::string& value, TwoToneLabel& label) {
    label.setParts({title, ui::Font::system(14), ui::Color::gray(0.667)},
                   {value, ui::Font::system(14), QNColor::labelTextColor()});
}

void OrderTableOrderCell::setOrderCellDictionary(const nlohmann::json& row,
                                                 const CheckDateDictionary& dates,
                                                 const BookingSnapshot& booking) {
    // Kept so that orderCellDictionary() returns the row last shown.
    orderCellDictionary_ = row;
    projectLabel->setText(booking.projectName);
    std::string rent;
    std::string deposit;
    if (booking.isMeetingRoom()) {
        // Meeting rooms use a one-space gap, so their dates sit closer to their captions.
        setCaptions(" ");
        productTypeLabel->setText(field(row, "conference_capacity") + " 人会议室, " +
                                  field(row, "conference_name"));
        // Meeting rooms use the half-width "¥" and a fixed "¥0.0" deposit; workplaces use the
        // full-width "￥".
        rent = "¥" + field(row, "pay_amount");
        deposit = "¥0.0";
    } else {
        setCaptions("    ");
        std::string type = field(row, "product_type");
        // If the cache has no class for this product_type, the class name is empty.
        std::string className =
            AppProductLargeAndSmallClass::shareInstance().getObjectByKey(type).value_or("");
        productTypeLabel->setText(field(row, "product_subtype") + " 人" + className + "," +
                                  field(row, "floor_name") + "," + field(row, "product_code"));
        // final_price is used first and price second; if neither exists, the rent shows "￥" alone.
        const nlohmann::json* price = foundation::Json::member(row, "final_price");
        if (!price) price = foundation::Json::member(row, "price");
        rent = "￥" + (price ? foundation::Json::labelText(*price) : std::string());
        deposit = "￥" + field(row, "deposit");
    }
    // The captions must be set above before they are used here, or the previous row's gap would
    // show.
    labelAttributedWithTitle(checkInTitle_, dates.checkinDate, *checkInLabel);
    labelAttributedWithTitle(checkOutTitle_, dates.checkoutDate, *checkOutLabel);
    labelAttributedWithTitle(rentPriceTitle_, rent, *rentLabel);
    labelAttributedWithTitle(depositPriceTitle_, deposit, *depositLabel);
}
