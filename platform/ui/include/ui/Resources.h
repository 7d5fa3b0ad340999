#pragma once

#include <filesystem>
#include <string>

namespace ui {

// The folder the toolkit reads images and layout files from (`images/`, `layouts/`): the
// foundation bundle's resources folder, so that texts, images and layouts come from one place. The
// program sets it from its flag or finds it next to the executable; tests point it at the
// source tree. Main thread only.
class Resources {
public:
    // "resources" beside the executable until set.
    static std::filesystem::path directory();
    static void setDirectory(const std::filesystem::path& directory);
    static std::filesystem::path imagesDirectory() { return directory() / "images"; }
    static std::filesystem::path layoutsDirectory() { return directory() / "layouts"; }
};

}  // namespace ui
