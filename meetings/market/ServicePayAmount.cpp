/*
 * Validates and parses the pay-amount text. acceptsInput filters typed characters. check orders
 * the pay button's refusals: several points first, then empty, then a leading point. message gives
 * each refusal its alert, and cents converts an accepted text to whole cents.
 */
#include "meetings/market/ServicePayAmount.h"

#include <algorithm>
#include <limits>

namespace ServicePayAmount {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool acceptsInput(const std::string& inserted) {
    return std::all_of(inserted.begin(), inserted.end(),
                       [](char c) { return isDigit(c) || c == '.'; });
}

Check check(const std::string& text) {
    // Several points wins over the later checks, so "..5" reports SeveralPoints rather than
    // LeadingPoint.
    if (std::count(text.begin(), text.end(), '.') >= 2) return Check::SeveralPoints;
    if (text.empty()) return Check::Empty;
    if (text.front() == '.') return Check::LeadingPoint;
    return Check::Accepted;
}

std::string message(Check result) {
    switch (result) {
        case Check::SeveralPoints:
            return "请不要输入多个小数点";
        case Check::Empty:
            return "输入金额不能为空";
        case Check::LeadingPoint:
            return "请输入正确的数字";
        case Check::Accepted:
            break;
    }
    return "";
}

std::optional<int64_t> cents(const std::string& text) {
    // check looks only at the points, so "1a" passes it; acceptsInput is run again here to refuse
    // such text.
    if (check(text) != Check::Accepted || !acceptsInput(text)) return std::nullopt;
    auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string places = point == std::string::npos ? "" : text.substr(point + 1);
    if (places.size() > 2) return std::nullopt;
    // "12.5" splits into "12" and "5", padded to "50", and is read as 1250; "7" and "7." both
    // become 700.
    places.resize(2, '0');
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t amount = 0;
    for (char c : whole + places) {
        int digit = c - '0';
        // Stops before amount * 10 + digit could pass the largest int64, so an oversized amount
        // returns none instead of wrapping.
        if (amount > (kMax - digit) / 10) return std::nullopt;
        amount = amount * 10 + digit;
    }
    return amount;
}

}  // namespace ServicePayAmount
