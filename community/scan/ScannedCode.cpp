/*
 * Sorts decoded text from the cheapest test to the most expensive: a length cap, a search for the
 * two words, a JSON parse, then the "opr" value. The object is copied into `code` only on the
 * OpenDoor and Product routes. On every other route `code` stays null.
 */
#include "community/scan/ScannedCode.h"

#include "community/common/RecordId.h"
#include "foundation/Json.h"

ScannedCode ScannedCode::read(std::string_view text) {
    ScannedCode scanned;
    if (text.size() > kMaxTextBytes) return scanned;
    // The words only need to appear somewhere in the text, even inside other words. Texts that
    // pass still have to parse.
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
        if (!RecordId::usable(code, "pid") || !RecordId::usable(code, "did")) return scanned;
        scanned.route = Route::OpenDoor;
    } else {
        scanned.route = Route::Product;
    }
    scanned.code = code;
    return scanned;
}
