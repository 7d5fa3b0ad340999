#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace gateway {

// The deepest nesting of lists and objects a request may have. Real requests nest two deep;
// the limit keeps a hostile body from exhausting the stack anywhere downstream.
constexpr int kMaxJsonDepth = 32;

// Parses text as JSON; a discarded value when it is not valid JSON, nests too deep or gives a
// key twice in one object.
nlohmann::json parseJsonSafely(std::string_view text);

}  // namespace gateway
