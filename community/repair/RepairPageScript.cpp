/*
 * Turns a product record into one line of text, and that text into a script statement that sets
 * the content of the element kElementId. setContentScript escapes the markup first and only then
 * quotes the result as a script string. So the literal carries entity text, and the page decodes
 * it back to the characters, shown as text.
 */
#include "community/repair/RepairPageScript.h"

#include <cstdio>
#include <string_view>

#include "foundation/Json.h"

namespace RepairPageScript {

std::string productLine(const nlohmann::json& product) {
    using foundation::Json;
    // The fields are joined by single spaces: site "A", floor "3" and product "Desk" give "A 3
    // Desk".
    return Json::labelText(product, "project_name") + " " + Json::labelText(product, "floor_name") +
           " " + Json::labelText(product, "product_name");
}

std::string escapeHtml(const std::string& text) {
    std::string escaped;
    // The output is reserved at the input's size, since escaping only makes it longer.
    escaped.reserve(text.size());
    // Each byte is checked alone. UTF-8 bytes of a multi-byte character are 0x80 or above, so they
    // match none of the five cases and pass through. For example "a<b & c" becomes "a&lt;b &amp;
    // c".
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string quoteForScript(const std::string& text) {
    // U+2028 and U+2029 end a line in a script as "\n" does (E2 80 A8 and E2 80 A9 in UTF-8).
    constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
    constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";
    std::string quoted = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        std::string_view rest = std::string_view(text).substr(i);
        // Both separators are three bytes long, so skipping by the line separator's size fits
        // either one.
        if (rest.starts_with(kLineSeparator) || rest.starts_with(kParagraphSeparator)) {
            quoted += rest.starts_with(kLineSeparator) ? "\\u2028" : "\\u2029";
            // Skips two more bytes; the loop's ++i then moves past the third.
            i += kLineSeparator.size() - 1;
            continue;
        }
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '/':
                // "</script>" inside a literal would end a script element around it.
                quoted += (i > 0 && text[i - 1] == '<') ? "\\/" : "/";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(c));
                    quoted += code;
                } else {
                    // Bytes of 0x80 and above are copied as they are, so UTF-8 text keeps its
                    // characters.
                    quoted += c;
                }
        }
    }
    quoted += "\"";
    return quoted;
}

std::string setContentScript(const std::string& text) {
    // For the text a"b this gives a statement setting innerHTML to the literal "a&quot;b".
    return std::string("document.getElementById(\"") + kElementId +
           "\").innerHTML = " + quoteForScript(escapeHtml(text)) + ";";
}

}  // namespace RepairPageScript
