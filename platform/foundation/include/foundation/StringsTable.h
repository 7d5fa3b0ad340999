#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Files.h"
#include "foundation/Result.h"

namespace foundation {

// One language's text table: a UTF-8 file of entries `"key" = "text";` with blanks, `//` and
// `/* */` comments between them. Texts may hold the escapes \" \\ \n \t \r and \uXXXX or
// \UXXXX (UTF-16 code units; a surrogate pair makes one character).
//
// The parser is strict: a malformed file, an unknown escape, a line break inside a text, bytes
// that are not UTF-8 or a key given twice answer an Error with the file and line, and no
// table at all, so a broken file is noticed instead of showing half its texts.
class StringsTable {
public:
    static constexpr size_t kMaxFileBytes = 4 * Files::kMiB;
    using Entries = std::map<std::string, std::string, std::less<>>;

    static Result<StringsTable> load(const std::filesystem::path& file);
    // `source` names the text in errors (usually its file).
    static Result<StringsTable> parse(std::string_view text, const std::string& source = {});

    std::optional<std::string> lookup(std::string_view key) const;
    bool contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    size_t size() const { return entries_.size(); }
    const Entries& entries() const { return entries_; }
    const std::string& source() const { return source_; }

private:
    Entries entries_;
    std::string source_;
};

}  // namespace foundation
