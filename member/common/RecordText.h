#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Captioned texts of a gateway record as the member centre's rows print them, the value in the
// one text form of gateway values (foundation::Json::labelText): a missing or null value is
// never printed as a word of its own.
namespace RecordText {

// The caption followed by the value; the caption alone when the value is missing or null.
std::string captioned(const std::string& caption, const nlohmann::json& record,
                      std::string_view key);
// The caption followed by the value; nothing at all when the value is missing or null.
std::string captionedOrNothing(const std::string& caption, const nlohmann::json& record,
                               std::string_view key);

}  // namespace RecordText
