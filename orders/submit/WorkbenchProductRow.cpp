/*
 * Reads the fields of one workbench product record from JSON: labels as text, the rent, the first
 * small picture's path, and ids as text.
 */
#include "orders/submit/WorkbenchProductRow.h"

#include "foundation/Json.h"

std::string WorkbenchProductRow::text(const char* key) const {
    return foundation::Json::labelText(record_, key);
}

const nlohmann::json* WorkbenchProductRow::rent() const {
    // A final_price field wins over price when both are present.
    if (const nlohmann::json* final = foundation::Json::member(record_, "final_price"))
        return final;
    return foundation::Json::member(record_, "price");
}

std::optional<std::string> WorkbenchProductRow::firstSmallPicturePath() const {
    const nlohmann::json* paths = foundation::Json::list(record_, "workbench_small_paths");
    // A missing or empty list gives no path.
    if (!paths || paths->empty()) return std::nullopt;
    return foundation::Json::text(paths->front(), "img_path");
}

std::optional<std::string> WorkbenchProductRow::idText(const char* key) const {
    const nlohmann::json* value = foundation::Json::member(record_, key);
    // Only string or integer ids are accepted, and one that turns into empty text gives nothing.
    if (!value || !(value->is_string() || value->is_number_integer())) return std::nullopt;
    std::string id = foundation::Json::labelText(*value);
    if (id.empty()) return std::nullopt;
    return id;
}
