#include "community/scan/ScannedCode.h"

#include "foundation/Json.h"

namespace {

// A site or door identifier the door request can carry: a text with something in it, or a
// whole number (the gateway takes either, as printed codes carry them).
bool usableIdentifier(const nlohmann::json& code, const char* key) {
    const nlohmann::json* value = foundation::Json::member(code, key);
    if (!value) return false;
    if (value->is_string()) return !value->get_ref<const std::string&>().empty();
    return value->is_number_integer() || value->is_number_unsigned();
}

}  // namespace

ScannedCode ScannedCode::read(std::string_view text) {
    ScannedCode scanned;
    if (text.size() > kMaxTextBytes) return scanned;
    if (text.find("pid") == std::string_view::npos || text.find("opr") == std::string_view::npos) {
        return scanned;
    }
    auto parsed = foundation::Json::parse(text);
    if (!parsed) {
        scanned.route = Route::Ignored;
        return scanned;
    }
    const nlohmann::json& code = parsed.value();
    if (!code.is_object()) return scanned;
    // Without an operation the code names a product; an operation that is no text, nothing.
    std::optional<std::string> operation = std::string();
    if (code.contains("opr")) operation = foundation::Json::text(code, "opr");
    if (!operation) return scanned;
    if (*operation == kOpenDoor) {
        if (!usableIdentifier(code, "pid") || !usableIdentifier(code, "did")) return scanned;
        scanned.route = Route::OpenDoor;
    } else {
        scanned.route = Route::Product;
    }
    scanned.code = code;
    return scanned;
}
