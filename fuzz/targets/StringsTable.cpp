// The text tables ("Localizable.strings"): a file a translator edits, read strictly.
#include <algorithm>
#include <cstdio>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "foundation/StringsTable.h"

namespace {

// A text as the table writes it between quotes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04X", c);
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace

QUORIN_FUZZ_TARGET(StringsTable) {
    auto table = foundation::StringsTable::parse(input, "Localizable.strings");
    if (!table) {
        const auto& error = table.error();
        fuzz::check(error.file == "Localizable.strings", "an error names the file");
        int lines = 1 + static_cast<int>(std::count(input.begin(), input.end(), '\n'));
        fuzz::check(error.line >= 1 && error.line <= lines, "an error names a line of the file");
        fuzz::checkNamesNothingOf(error.reason, "an error names where, not what");
        return;
    }
    std::string written;
    for (const auto& [key, text] : table->entries()) {
        fuzz::check(fuzz::isUtf8(key) && fuzz::isUtf8(text), "keys and texts are UTF-8");
        fuzz::check(table->lookup(key) == text, "a key finds its text");
        // Each entry is written back as one `"key" = "text";` line, in the order entries() gives.
        written += quoted(key) + " = " + quoted(text) + ";\n";
    }
    auto again = foundation::StringsTable::parse(written);
    fuzz::check(again.ok() && again->entries() == table->entries(),
                "a table writes and reads back");
}
