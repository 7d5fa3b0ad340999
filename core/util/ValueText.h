#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Lines the screens build with "%@" from gateway values. Each value goes in in its one text
// form, foundation::Json::labelText: texts as they are, whole numbers without decimals, other
// numbers in their shortest exact form ("0.1", "350.5"), and the empty text for null, a missing
// key, a list or an object, so a label never shows "null" or "<null>" for a value left out.
namespace ValueText {

// `pattern` with each "%@" replaced by the next of `parts`, in order; a "%@" beyond the parts
// becomes the empty text and parts beyond the last "%@" are left out.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> parts);

}  // namespace ValueText
