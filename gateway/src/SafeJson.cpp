#include "SafeJson.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace gateway {

namespace {

bool nestingWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

nlohmann::json parseJsonSafely(std::string_view text) {
    using nlohmann::json;
    if (!nestingWithinLimit(text)) return json::value_t::discarded;
    // The keys of each object open. The parser would keep a repeated key's last value, so a
    // request could say one thing to a reader that takes the first and another to us.
    std::vector<std::unordered_set<std::string>> keys;
    bool repeated = false;
    auto noteKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            keys.pop_back();
        } else if (event == json::parse_event_t::key && !repeated) {
            repeated = !keys.back().insert(parsed.get<std::string>()).second;
        }
        return true;
    };
    json value = json::parse(text.begin(), text.end(), noteKeys, false);
    if (repeated) return json::value_t::discarded;
    return value;
}

}  // namespace gateway
