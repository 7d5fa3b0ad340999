/*
 * Reads typed fields from a request's JSON body, trimming where it says so. Each getter returns
 * none on a bad value and records the key through fail, which keeps only the first failing key, so
 * a service can read all its fields and then check once. A JSON null counts the same as an absent
 * key. Required getters fail when the key is absent; optionalText fails only on a wrong type.
 */
#include "FieldReader.h"

namespace gateway {

std::string trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    // A text of blanks only trims to empty.
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

const nlohmann::json* FieldReader::find(std::string_view key) const {
    // A body that is not an object makes every key absent, so required fields fail and optional
    // ones read as missing.
    if (!body_.is_object()) return nullptr;
    auto it = body_.find(std::string(key));
    if (it == body_.end() || it->is_null()) return nullptr;
    return &*it;
}

void FieldReader::fail(std::string_view key) {
    // Later failures keep the first key.
    if (badKey_.empty()) badKey_ = std::string(key);
}

bool FieldReader::present(std::string_view key) const {
    return find(key) != nullptr;
}

std::optional<std::string> FieldReader::text(std::string_view key) {
    const nlohmann::json* value = find(key);
    if (value == nullptr || !value->is_string()) {
        fail(key);
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::string> FieldReader::filledText(std::string_view key) {
    auto value = text(key);
    if (!value) return std::nullopt;
    std::string clean = trimmed(*value);
    if (clean.empty()) {
        fail(key);
        return std::nullopt;
    }
    return clean;
}

std::optional<std::string> FieldReader::optionalText(std::string_view key) {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) {
        fail(key);
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::string> FieldReader::id(std::string_view key) {
    const nlohmann::json* value = find(key);
    if (value != nullptr) {
        // An integer id is rendered with dump, so 42 becomes "42" and both forms compare as text.
        if (value->is_number_integer()) return value->dump();
        if (value->is_string()) {
            std::string clean = trimmed(value->get<std::string>());
            if (!clean.empty()) return clean;
        }
    }
    fail(key);
    return std::nullopt;
}

std::optional<std::int64_t> FieldReader::userId(std::string_view key) {
    const nlohmann::json* value = find(key);
    if (value != nullptr) {
        if (value->is_number_integer()) return value->get<std::int64_t>();
        if (value->is_string()) {
            std::string digits = trimmed(value->get<std::string>());
            // At most 18 digits always fits in int64, so stoll cannot overflow. A sign, a fraction
            // or a 19th digit makes the field fail.
            bool allDigits = !digits.empty() && digits.size() <= 18 &&
                             digits.find_first_not_of("0123456789") == std::string::npos;
            if (allDigits) return std::stoll(digits);
        }
    }
    fail(key);
    return std::nullopt;
}

std::optional<CivilDate> FieldReader::date(std::string_view key) {
    auto value = text(key);
    if (!value) return std::nullopt;
    auto date = CivilDate::parse(*value);
    // An absent or non-text date has already been recorded by text; only a failed parse is
    // recorded here.
    if (!date) fail(key);
    return date;
}

std::optional<bool> FieldReader::flag(std::string_view key) {
    auto value = text(key);
    if (!value) return std::nullopt;
    // Exactly "Y" or "N", case-sensitive and untrimmed; " Y" fails.
    if (*value == "Y") return true;
    if (*value == "N") return false;
    fail(key);
    return std::nullopt;
}

}  // namespace gateway
