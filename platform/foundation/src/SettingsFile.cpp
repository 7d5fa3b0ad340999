/*
 * Reads a settings file of at most kMaxBytes and parses it as JSON. Parse errors get the file's
 * name, and any text whose top level is not an object is refused.
 */
#include "foundation/SettingsFile.h"

#include "foundation/Files.h"
#include "foundation/Json.h"

namespace foundation {

Result<nlohmann::json> SettingsFile::read(const std::filesystem::path& file) {
    auto text = Files::read(file, kMaxBytes);
    if (!text) return text.error();
    auto values = Json::parse(*text);
    if (!values) {
        Error error = values.error();
        error.file = file.string();
        return error;
    }
    if (!values->is_object())
        return Error{.file = file.string(), .line = 0, .reason = "must hold a JSON object"};
    return std::move(*values);
}

}  // namespace foundation
