/*
 * Finds resources beneath one resources folder, which is held under a mutex and set by the
 * program. Each lookup first copies the folder through resourcesDirectory(), so a concurrent
 * setResourcesDirectory cannot change it partway through. locateResources chooses that folder in
 * this order: an explicit flag, then "resources" beside the executable, then a fallback.
 */
#include "foundation/Bundle.h"

namespace foundation {

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code code;
    // The error_code overload turns a missing or unreadable path into false instead of throwing.
    return std::filesystem::is_directory(path, code);
}

}  // namespace

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

void Bundle::setResourcesDirectory(std::filesystem::path directory) {
    std::lock_guard lock(mutex_);
    resources_ = std::move(directory);
}

std::filesystem::path Bundle::resourcesDirectory() const {
    std::lock_guard lock(mutex_);
    return resources_;
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name,
                                                             std::string_view extension,
                                                             std::string_view subdirectory) const {
    auto root = resourcesDirectory();
    if (root.empty() || name.empty()) return std::nullopt;
    std::string file(name);
    if (!extension.empty()) {
        file += '.';
        file += extension;
    }
    // Example: name "Main", extension "json" and subdirectory "ui" give <root>/ui/Main.json; with
    // no extension the file is plain "Main".
    auto path = subdirectory.empty() ? root / file : root / subdirectory / file;
    std::error_code code;
    // Only a regular file counts, so a folder that has the resource's name answers none.
    if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> Bundle::lprojPath(std::string_view code) const {
    auto root = resourcesDirectory();
    if (root.empty() || code.empty()) return std::nullopt;
    // Code "fr" looks for the folder <root>/fr.lproj.
    auto path = root / (std::string(code) + ".lproj");
    if (!isFolder(path)) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> Bundle::locateResources(
    const std::optional<std::filesystem::path>& flag, const std::filesystem::path& executable,
    const std::optional<std::filesystem::path>& fallback) {
    if (flag) return isFolder(*flag) ? flag : std::nullopt;  // a wrong flag is not overruled
    if (!executable.empty()) {
        auto beside = executable.parent_path() / "resources";
        if (isFolder(beside)) return beside;
    }
    if (fallback && isFolder(*fallback)) return fallback;
    return std::nullopt;
}

}  // namespace foundation
