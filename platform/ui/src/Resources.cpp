/*
 * Finds the folder that holds resources. The main bundle's folder is used when one is set.
 * Otherwise it falls back to a folder named resources beside the running executable, located
 * through /proc/self/exe.
 */
#include "ui/Resources.h"

#include <system_error>

#include "foundation/Bundle.h"

namespace ui {

namespace {

std::filesystem::path besideExecutable() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the executable link can't be read, a relative name is returned, so it resolves against
    // the working directory.
    if (error) return "resources";
    return exe.parent_path() / "resources";
}

}  // namespace

// One resources folder for the whole process: the bundle's.
std::filesystem::path Resources::directory() {
    auto directory = foundation::Bundle::main().resourcesDirectory();
    return directory.empty() ? besideExecutable() : directory;
}

void Resources::setDirectory(const std::filesystem::path& directory) {
    foundation::Bundle::main().setResourcesDirectory(directory);
}

}  // namespace ui
