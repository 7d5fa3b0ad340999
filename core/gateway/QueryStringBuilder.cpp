/*
 * Builds "?a=1&b" from an ordered dictionary in its insertion order. Each value is first turned
 * into text by labelText, and both key and value are percent-escaped. The variant without the
 * question mark drops the leading "?".
 */
#include "core/gateway/QueryStringBuilder.h"

#include "foundation/Json.h"
#include "foundation/UrlEncoding.h"

namespace QueryStringBuilder {

std::optional<std::string> queryString(const nlohmann::ordered_json& dictionary) {
    if (!dictionary.is_object() || dictionary.empty()) return std::nullopt;
    std::string query;
    for (const auto& [key, value] : dictionary.items()) {
        // The first pair opens with "?" and every later one with "&"; the query is never empty
        // after the first key.
        query += query.empty() ? "?" : "&";
        query += foundation::UrlEncoding::percentEscape(key);
        if (value.is_null()) continue;
        query += "=";
        query += foundation::UrlEncoding::percentEscape(
            foundation::Json::labelText(nlohmann::json(value)));
    }
    return query;
}

std::optional<std::string> queryStringWithoutQuestionMark(
    const nlohmann::ordered_json& dictionary) {
    auto query = queryString(dictionary);
    if (!query) return std::nullopt;
    return query->substr(1);
}

}  // namespace QueryStringBuilder
