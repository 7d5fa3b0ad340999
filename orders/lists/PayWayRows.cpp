/*
 * Builds the rows of the pay-way page: an address row with the site name, the lease's two ends and
 * the address, and a sum row with the total and the amount to pay. As with the detail rows, each
 * constructor lays out fixed frames against the screen width once, and setDataWithDictionary only
 * sets texts.
 */
#include "orders/lists/PayWayRows.h"

#include "orders/lists/MemberOrderRecord.h"
#include "orders/lists/OrderDetailRowViews.h"
#include "ui/Screen.h"

using OrderDetailRowViews::label;

namespace {

// One orange-red shared by the lease ends and both amounts.
const ui::Color kAmountColor = ui::Color::rgb(228, 82, 50);

}  // namespace

MyQNPayDetailAddressTableViewCell::MyQNPayDetailAddressTableViewCell() {
    OrderDetailRowViews::prepare(*this, kHeight);
    double w = ui::Screen::main().width();
    auto& content = *contentView();
    nameLable = label(content, {20, 0, w - 40, 40}, 13, "nameLable");
    label(content, {20, 40, 30, 40}, 13, "", "入驻");
    // As far from the caption after it as the end is from its own: a time shrunk to fit
    // would otherwise run straight into "离场".
    startLable = label(content, {55, 40, w / 2 - 60, 40}, 13, "startLable");
    // With w 375, the start time spans 55 to 182.5, this caption 187.5 to 217.5 and the end time
    // 222.5 to 355, with a gap of 5 between each.
    label(content, {w / 2, 40, 30, 40}, 13, "", "离场");
    endLable = label(content, {w / 2 + 35, 40, w / 2 - 55, 40}, 13, "endLable");
    for (const auto& end : {startLable, endLable}) {
        end->setTextColor(kAmountColor);
        end->setTextAlignment(ui::TextAlignment::Center);
        end->setAdjustsFontSizeToFitWidth(true);
    }
    addressLable = label(content, {20, 80, w - 40, 40}, 13, "addressLable");
    // A long address takes a second line rather than losing its end.
    addressLable->setNumberOfLines(2);
    addressLable->setLineBreakMode(ui::LineBreakMode::WordWrap);
    // The hairline uses alpha 0.7, darker than the default 0.3, at the row's bottom edge.
    OrderDetailRowViews::hairline(content, {0, 119, w, 0.5}, 0.7);
}

void MyQNPayDetailAddressTableViewCell::setDataWithDictionary(const nlohmann::json& order) {
    nameLable->setText(MemberOrderRecord::siteName(order).value_or(""));
    addressLable->setText(MemberOrderRecord::text(order, "order_name"));
    startLable->setText(MemberOrderRecord::text(order, "lease_start_time"));
    endLable->setText(MemberOrderRecord::text(order, "lease_end_time"));
}

MyQNPayDetailSumTableViewCell::MyQNPayDetailSumTableViewCell() {
    OrderDetailRowViews::prepare(*this, kHeight);
    double w = ui::Screen::main().width();
    auto& content = *contentView();
    label(content, {w - 200, 0, 80, 40}, 13, "", "总金额:");
    totalLable = label(content, {w - 120, 0, 100, 40}, 13, "totalLable");
    // This caption is 10 wider and starts 10 further left than "总金额:", so both captions end at w -
    // 120, where the values begin.
    label(content, {w - 210, 40, 90, 40}, 13, "", "应付金额:");
    payLable = label(content, {w - 120, 40, 100, 40}, 13, "payLable");
    totalLable->setTextColor(kAmountColor);
    payLable->setTextColor(kAmountColor);
}

void MyQNPayDetailSumTableViewCell::setDataWithDictionary(const nlohmann::json& order,
                                                          const nlohmann::json* listRow) {
    totalLable->setText("");
    payLable->setText("");
    // An empty object, so that a null listRow reads as a row without "bill_amount".
    static const nlohmann::json kNone = nlohmann::json::object();
    // With isInstalled_ set, the amount is the list row's "bill_amount"; otherwise it is the
    // order's "order_amount". Both are formatted by yuanTwoPlaces.
    std::string amount =
        isInstalled_ ? MemberOrderRecord::yuanTwoPlaces(listRow ? *listRow : kNone, "bill_amount")
                     : MemberOrderRecord::yuanTwoPlaces(order, "order_amount");
    // The total and the amount to pay always show the same figure.
    totalLable->setText(amount);
    payLable->setText(amount);
}
