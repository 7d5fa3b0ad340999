/*
 * Reads optional paging keys from a JSON body into a Page and cuts one page out of a JSON array.
 * read keeps page 1 and the given default size when a key is absent or null. It refuses a body
 * that is not an object, and any present key that count rejects. slice then relies on the checked
 * number and size.
 */
#include "Paging.h"

#include <string>

namespace gateway {

namespace {

// A whole number from 1 to `most`, sent as a number or as decimal text; none otherwise.
std::optional<std::size_t> count(const nlohmann::json& value, std::size_t most) {
    // Text is limited to nine digits so stoll cannot overflow; a negative integer is caught by the
    // lower bound before the unsigned comparison.
    long long number = 0;
    if (value.is_number_integer()) {
        number = value.get<long long>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty() || text.size() > 9 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        number = std::stoll(text);
    } else {
        return std::nullopt;
    }
    if (number < 1 || static_cast<unsigned long long>(number) > most) return std::nullopt;
    return static_cast<std::size_t>(number);
}

}  // namespace

std::optional<Page> Page::read(const nlohmann::json& body, std::size_t defaultSize) {
    Page page;
    page.size = defaultSize;
    auto take = [&](const char* key, std::size_t most, std::size_t& into) {
        auto it = body.find(key);
        if (it == body.end() || it->is_null()) return true;
        auto value = count(*it, most);
        if (!value) return false;
        into = *value;
        return true;
    };
    if (!body.is_object()) return std::nullopt;
    if (!take("current_page", kMaxNumber, page.number) || !take("page_size", kMaxSize, page.size))
        return std::nullopt;
    return page;
}

nlohmann::json Page::slice(const nlohmann::json& rows) const {
    nlohmann::json out = nlohmann::json::array();
    // read keeps number at 1 or more, so the subtraction cannot wrap; page 2 of size 10 takes rows
    // 10 to 19.
    std::size_t first = (number - 1) * size;
    for (std::size_t i = first; i < rows.size() && i < first + size; ++i) out.push_back(rows[i]);
    return out;
}

}  // namespace gateway
