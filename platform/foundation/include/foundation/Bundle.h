#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The program's resources folder (layouts, images, text tables, settings). The program sets it
// at start from its flag or from the folder beside the executable; tests set it to the source
// tree's resources.
class Bundle {
public:
    static Bundle& main();

    void setResourcesDirectory(std::filesystem::path directory);
    std::filesystem::path resourcesDirectory() const;  // empty until set

    // `<resources>/<subdirectory>/<name>.<extension>` when that file exists; `extension` may be
    // empty when `name` already holds it. None when unset or missing.
    std::optional<std::filesystem::path> pathForResource(std::string_view name,
                                                         std::string_view extension,
                                                         std::string_view subdirectory = {}) const;

    // `<resources>/<code>.lproj` when that folder exists.
    std::optional<std::filesystem::path> lprojPath(std::string_view code) const;

    // `flag` when given (none when it names no folder: a wrong flag is not quietly overruled);
    // else `resources` beside the executable, else `fallback`, whichever is an existing folder.
    static std::optional<std::filesystem::path> locateResources(
        const std::optional<std::filesystem::path>& flag, const std::filesystem::path& executable,
        const std::optional<std::filesystem::path>& fallback = std::nullopt);

private:
    mutable std::mutex mutex_;
    std::filesystem::path resources_;
};

}  // namespace foundation
