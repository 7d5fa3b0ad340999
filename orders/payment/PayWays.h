#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Label;
class TableViewCell;
}  // namespace ui

// A way to pay as a pay screen's row shows it.
struct PayWay {
    std::string payName;
    std::string payType;   // handed to PayBill
    std::string payImage;  // "" for none
};

// The one list of the ways to pay (PaymentType) with their pictures and names. Each pay screen
// picks the ways it offers, in its order, and the words it lists them in.
namespace PayWays {

// The words a screen names the ways in.
enum class Words {
    // The text tables' names in the interface language ("支付宝", "银联卡", "个人账户余额", ...).
    kTextTables,
    // The order lists' pay-way page's own, always Chinese ("支付宝支付",
    // "银联支付(支持200余家银行)", "个人资金账号", "公司资金账号").
    kPayWayPage,
};

// The ways of `payTypes` in that order; a type that is no way to pay is left out.
std::vector<PayWay> list(const std::vector<std::string>& payTypes, Words words);

// A row of a way: its name and its picture (none for a way without one).
void showInRow(ui::TableViewCell& cell, const PayWay& way);

// The 30-point grey header "  选择支付方式" over the ways, `width` wide.
std::shared_ptr<ui::Label> sectionHeader(double width);

}  // namespace PayWays
