/*
 * Turns a screen's list of pay types into rows by looking each type up in the fixed table kWays.
 * Each way is named from the text tables or from the pay-way page's own names, and shown in a
 * table cell with its picture if it has one. Rows keep the caller's order, and a type missing from
 * the table yields no row.
 */
#include "orders/payment/PayWays.h"

#include <array>

#include "core/language/Language.h"
#include "orders/payment/PaymentType.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace {

struct Way {
    const char* payType;
    const char* image;  // "" for none
    const char* textKey;
    const char* fallback;
    const char* payWayPageName;
};

// fallback is the English name used when the text table has none; payWayPageName is used verbatim
// for Words::kPayWayPage.
const std::array<Way, 4> kWays = {{
    {PaymentType::kAlipay, "alipay", "pay_alipay", "Alipay", "支付宝支付"},
    {PaymentType::kUnionPay, "icon_yudongchenggong_yinlian~iphone", "pay_unionpay", "UnionPay",
     "银联支付(支持200余家银行)"},
    {PaymentType::kPersonalAccount, "", "pay_personalAccount", "Personal Account", "个人资金账号"},
    {PaymentType::kCompanyAccount, "", "pay_companyAccount", "Company Account", "公司资金账号"},
}};

}  // namespace

namespace PayWays {

std::vector<PayWay> list(const std::vector<std::string>& payTypes, Words words) {
    std::vector<PayWay> ways;
    for (const std::string& payType : payTypes) {
        // The outer loop keeps the caller's order; a type listed twice in payTypes gives two rows.
        for (const Way& way : kWays) {
            if (payType != way.payType) continue;
            std::string name = words == Words::kTextTables
                                   ? Language::text(way.textKey, way.fallback)
                                   : std::string(way.payWayPageName);
            ways.push_back({std::move(name), way.payType, way.image});
        }
    }
    return ways;
}

void showInRow(ui::TableViewCell& cell, const PayWay& way) {
    cell.textLabel()->setText(way.payName);
    // An empty image name sets no picture, so a reused cell keeps none from a previous way.
    cell.imageView()->setImage(way.payImage.empty() ? nullptr : ui::Image::named(way.payImage));
}

std::shared_ptr<ui::Label> sectionHeader(double width) {
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, width, 30));
    label->setBackgroundColor(ui::Color::gray(0.9));
    label->setFont(ui::Font::system(14));
    label->setText("  选择支付方式");
    return label;
}

}  // namespace PayWays
