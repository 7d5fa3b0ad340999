/*
 * Tells whether a path names a picture by its extension, compared without case, so "A.JPG" and
 * "b.jpeg" count and "c.gif" does not.
 */
#include "web/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace web {

bool isPictureFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace web
