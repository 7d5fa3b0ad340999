/*
 * Keeps string settings in a JSON object held in memory and saved as UserDefaults.json in a chosen
 * folder. The constructor and setDirectory load the file under the mutex; reads and writes touch
 * only the in-memory object. Nothing reaches disk until synchronize writes the whole object
 * atomically. The standard instance starts with no folder, so its values stay in memory until
 * setDirectory names one. A file that cannot be read or parsed leaves the store empty, and the
 * next synchronize moves that file aside instead of overwriting it.
 */
#include "foundation/UserDefaults.h"

#include <cstdlib>

#include "foundation/Files.h"
#include "foundation/Json.h"
#include "foundation/Log.h"

namespace foundation {

namespace {
constexpr const char* kFileName = "UserDefaults.json";
}

UserDefaults::UserDefaults(std::filesystem::path directory) : directory_(std::move(directory)) {
    std::lock_guard lock(mutex_);
    loadLocked();
}

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults({});
    return defaults;
}

// XDG_DATA_HOME counts only when it is an absolute path. Otherwise HOME gives
// ~/.local/share/<appName>, and with neither set the system temporary folder is used.
std::filesystem::path UserDefaults::defaultDirectory(std::string_view appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / appName;
    std::error_code code;
    return std::filesystem::temp_directory_path(code) / appName;
}

void UserDefaults::setDirectory(std::filesystem::path directory) {
    std::lock_guard lock(mutex_);
    directory_ = std::move(directory);
    loadLocked();
}

std::filesystem::path UserDefaults::directory() const {
    std::lock_guard lock(mutex_);
    return directory_;
}

std::filesystem::path UserDefaults::file() const {
    std::lock_guard lock(mutex_);
    return directory_ / kFileName;
}

void UserDefaults::loadLocked() {
    // Reset before any early return, so switching to a folder with no file, or with an unreadable
    // one, drops the previous folder's values.
    values_ = nlohmann::json::object();
    fileUnreadable_ = false;
    if (directory_.empty()) return;
    auto path = directory_ / kFileName;
    // A write cut short by a crash leaves its temporary file; nothing of this store is being
    // written while it loads, so whatever is there is stale.
    Files::removeUnfinishedWrites(path);
    std::error_code code;
    if (!std::filesystem::exists(path, code)) return;
    auto text = Files::read(path, kMaxFileBytes);
    if (!text) {
        log("user defaults: {}", text.error());
        fileUnreadable_ = true;
        return;
    }
    auto parsed = Json::parse(*text);
    if (!parsed || !parsed->is_object()) {
        // Parsing succeeded but gave an array or a scalar, so a reason is made here; a parse
        // failure keeps the parser's own error. In both cases the path is filled in below.
        Error error = parsed ? Error{.file = {}, .line = 0, .reason = "is not a JSON object"}
                             : parsed.error();
        error.file = path.string();
        log("user defaults: {}; starting empty", error);
        fileUnreadable_ = true;
        return;
    }
    values_ = std::move(*parsed);
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return Json::text(values_, key);
}

void UserDefaults::setString(std::string_view key, std::string value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
}

void UserDefaults::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.erase(std::string(key));
}

Result<void> UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (directory_.empty()) {
        return Error{.file = kFileName,
                     .line = 0,
                     .reason =
                         "has no folder yet: the program gives the standard user defaults "
                         "one with setDirectory before it writes"};
    }
    auto path = directory_ / kFileName;
    // For example, UserDefaults.json is renamed UserDefaults.json.bad before the current values
    // are written in its place.
    if (fileUnreadable_) {
        // Keep what could not be read for a person to look at, instead of writing over it.
        auto aside = path;
        aside += ".bad";
        std::error_code code;
        std::filesystem::rename(path, aside, code);
        // A rename that failed because the file is already gone does not block the write; only a
        // file still in place stops it.
        if (code && std::filesystem::exists(path)) {
            return Error{.file = path.string(),
                         .line = 0,
                         .reason = "unreadable and cannot be moved aside: " + code.message()};
        }
        log("user defaults: kept the unreadable {} as {}", path, aside);
        fileUnreadable_ = false;
    }
    auto text = Json::serialize(values_);
    if (!text) return Error{.file = path.string(), .line = 0, .reason = text.error().reason};
    return Files::writeAtomically(path, *text + "\n");
}

}  // namespace foundation
