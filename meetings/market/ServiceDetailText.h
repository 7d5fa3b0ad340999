#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Geometry.h"

// The vendor detail's two text sections (introduction and business summary): the text a value
// shows and the room it takes, laid out in 13 pt on lines no wider than the screen less 25.
namespace ServiceDetailText {

inline constexpr double kFontSize = 13;
inline constexpr double kEmptyHeight = 40;
inline constexpr const char* kNoText = "暂无详细介绍";

// The value of `key` as the section shows it; none when it is missing or null.
std::optional<std::string> value(const nlohmann::json& vendor, const char* key);
// The measured size of the value, for a screen `screenWidth` wide.
ui::Size measure(const std::string& text, double screenWidth);
// The section's row height: the measured height of the value, or 40 without one.
double rowHeight(const nlohmann::json& vendor, const char* key, double screenWidth);

}  // namespace ServiceDetailText
