#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/Files.h"
#include "foundation/Result.h"

namespace foundation {

// A small persisted key-value store: one JSON object in `<directory>/UserDefaults.json`.
// Changes stay in memory until synchronize(), which writes the whole file atomically. Values
// of other kinds found in the file are kept as they are. A file that cannot be read as a JSON
// object (or is larger than kMaxFileBytes) is logged and, at the next synchronize, moved aside
// to "UserDefaults.json.bad" rather than overwritten. Loading a folder removes the temporary
// files of writes that a crash cut short. Thread-safe.
class UserDefaults {
public:
    static constexpr size_t kMaxFileBytes = Files::kMiB;

    explicit UserDefaults(std::filesystem::path directory);

    // The process-wide store. It has no folder until the program gives it one with
    // setDirectory (usually defaultDirectory of the program's name); until then it holds values
    // in memory only and synchronize() answers an Error.
    static UserDefaults& standard();
    // $XDG_DATA_HOME/<appName> when that is an absolute path, else ~/.local/share/<appName>.
    static std::filesystem::path defaultDirectory(std::string_view appName);

    // Drops what is held in memory (unsynchronized changes included) and loads the store of
    // `directory`. Tests point the standard store at a temporary folder with it.
    void setDirectory(std::filesystem::path directory);
    std::filesystem::path directory() const;
    std::filesystem::path file() const;

    std::optional<std::string> stringForKey(std::string_view key) const;  // texts only
    void setString(std::string_view key, std::string value);
    void remove(std::string_view key);

    Result<void> synchronize();

private:
    void loadLocked();

    mutable std::mutex mutex_;
    std::filesystem::path directory_;
    nlohmann::json values_ = nlohmann::json::object();
    bool fileUnreadable_ = false;
};

}  // namespace foundation
