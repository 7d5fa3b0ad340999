/*
 * Helpers the fuzz targets share. parts splits one input into fields. holdsMarker and
 * checkNamesNothingOf test that a message carries no piece of the marker and no input bytes,
 * aborting through fail. isUtf8 checks encoding strictly, and scratchFolder gives each process its
 * own folder.
 */
#include "FuzzChecks.h"

#include <unistd.h>
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"

namespace fuzz {

std::vector<std::string_view> parts(std::string_view input, size_t count) {
    constexpr std::string_view kSeparator = "\n--\n";
    std::vector<std::string_view> cut;
    // Stops one short of count so the last part keeps the rest, separators included. Example:
    // "a\n--\nb\n--\nc" with count 2 gives "a" and "b\n--\nc".
    while (cut.size() + 1 < count) {
        size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) break;
        cut.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    cut.push_back(input);
    // Pads with empty parts. A count of 0 leaves nothing, dropping the input pushed above.
    cut.resize(count);
    return cut;
}

bool holdsMarker(std::string_view text) {
    constexpr size_t kSpan = 6;
    // Every 6-byte window is tried, so a fragment from anywhere in the marker counts.
    for (size_t at = 0; at + kSpan <= kMarker.size(); ++at) {
        if (text.find(kMarker.substr(at, kSpan)) != std::string_view::npos) return true;
    }
    return false;
}

void checkNamesNothingOf(std::string_view message, std::string_view what, bool asciiOnly) {
    bool printable = true;
    for (char c : message) printable = printable && c >= ' ' && c <= '~';
    if (holdsMarker(message) || (asciiOnly && !printable)) {
        fail(std::string(what) + ": \"" + std::string(message) + "\"");
    }
}

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // C0, C1 and F5 and above can only start invalid sequences, so they give length 0.
        size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Example: E2 82 AC keeps 0x2 from the lead byte, then builds 0x82, then 0x20AC.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms decode below their length's minimum; for example, E0 80 80 decodes to 0.
        if ((length == 3 && point < 0x800) || (length == 4 && point < 0x10000) ||
            (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

const std::filesystem::path& scratchFolder() {
    // Never destroyed, so that the removal at exit still has it.
    static const auto* folder = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("quorin-fuzz-" + std::to_string(::getpid())));
        std::filesystem::remove_all(*path);
        std::filesystem::create_directories(*path);
        // Registered inside the initializer so it runs once. The error_code keeps remove_all from
        // throwing at exit.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return path;
    }();
    return *folder;
}

}  // namespace fuzz
