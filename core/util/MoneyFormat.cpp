#include "core/util/MoneyFormat.h"

#include "foundation/Json.h"

namespace MoneyFormat {

std::optional<std::string> shortest(const nlohmann::json& value) {
    if (!foundation::Json::amount(value)) return std::nullopt;
    // A number reads in its shortest exact form already; a text is trimmed as it came.
    std::string text = foundation::Json::labelText(value);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(0, 1);
    if (auto dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    size_t leadingZeros = 0;
    while (leadingZeros + 1 < text.size() && text[leadingZeros] == '0' &&
           text[leadingZeros + 1] != '.') {
        ++leadingZeros;
    }
    text.erase(0, leadingZeros);
    if (negative && text != "0") text.insert(0, "-");
    return text;
}

std::string twoPlaces(int64_t cents) {
    // The magnitude as unsigned, so that the most negative value needs no special case.
    uint64_t magnitude =
        cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

}  // namespace MoneyFormat
