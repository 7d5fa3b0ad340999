/*
 * Keeps a map from product class code to name for the whole process, merged from request rows and
 * read by code.
 */
#include "core/cache/AppProductLargeAndSmallClass.h"

#include "foundation/Json.h"

AppProductLargeAndSmallClass& AppProductLargeAndSmallClass::shareInstance() {
    // A function-local static, built on first use.
    static AppProductLargeAndSmallClass instance;
    return instance;
}

void AppProductLargeAndSmallClass::setShareDictionaryWithResult(const nlohmann::json& rows) {
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        auto code = foundation::Json::text(row, "code");
        auto name = foundation::Json::text(row, "name");
        if (code && name) names_[*code] = *name;
    }
}

std::optional<std::string> AppProductLargeAndSmallClass::getObjectByKey(
    const std::string& code) const {
    auto name = names_.find(code);
    // An unknown code gives none rather than "", so callers can tell a missing name from an empty
    // one.
    if (name == names_.end()) return std::nullopt;
    return name->second;
}
