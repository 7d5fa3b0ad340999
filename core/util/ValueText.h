#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The one text form of a gateway value in a line the screens build with "%@": texts as they
// are, whole numbers without decimals, other numbers in their shortest exact form ("0.1",
// "350.5"), and the empty text for null, a missing key, a list or an object. A label never
// shows "null" or "<null>" for a value the gateway left out.
namespace ValueText {

std::string of(const nlohmann::json& value);
// The value under `key`; the empty text when `object` is no object or lacks the key.
std::string of(const nlohmann::json& object, std::string_view key);

// `pattern` with each "%@" replaced by the next of `parts`, in order; a "%@" beyond the parts
// becomes the empty text and parts beyond the last "%@" are left out.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> parts);

}  // namespace ValueText
