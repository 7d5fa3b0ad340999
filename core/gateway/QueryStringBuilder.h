#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// URL query texts of a dictionary, in the dictionary's own order.
namespace QueryStringBuilder {

// "?k=v&k2=v2" with keys and values percent-escaped over their UTF-8 bytes (a percent sign
// travels as %25); a null value writes its key alone. None for an empty dictionary.
std::optional<std::string> queryString(const nlohmann::ordered_json& dictionary);
std::optional<std::string> queryStringWithoutQuestionMark(const nlohmann::ordered_json& dictionary);

}  // namespace QueryStringBuilder
