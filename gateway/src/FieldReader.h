#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "CivilDate.h"

namespace gateway {

// Reads the keys of one gateway request, checking each value's kind once at the edge. A
// required key that is missing, null or of the wrong kind marks the reader failed; the service
// then answers "1005" instead of guessing.
class FieldReader {
public:
    explicit FieldReader(const nlohmann::json& body) : body_(body) {}

    // A text (possibly empty).
    std::optional<std::string> text(std::string_view key);
    // A text with something besides blanks in it, trimmed.
    std::optional<std::string> filledText(std::string_view key);
    // A text when present; absent or null answers none without failing, another kind fails.
    std::optional<std::string> optionalText(std::string_view key);
    // An identifier sent either as text or as a whole number; answered as text.
    std::optional<std::string> id(std::string_view key);
    // A member's "user_id": a whole number, or a text of decimal digits.
    std::optional<std::int64_t> userId(std::string_view key);
    // A day as "yyyy-MM-dd".
    std::optional<CivilDate> date(std::string_view key);
    // "Y" or "N".
    std::optional<bool> flag(std::string_view key);

    bool present(std::string_view key) const;
    bool ok() const { return badKey_.empty(); }
    // The first key that failed, for the log.
    const std::string& badKey() const { return badKey_; }

private:
    const nlohmann::json* find(std::string_view key) const;
    void fail(std::string_view key);

    const nlohmann::json& body_;
    std::string badKey_;
};

// Leading and trailing blanks, tabs and line breaks removed.
std::string trimmed(std::string_view text);

}  // namespace gateway
