#pragma once

#include <filesystem>

namespace web {

// Whether a file is a picture ImageDecoder reads, by its name: ".png", ".jpg" or ".jpeg" in
// any case. What it holds is the decoder's to judge.
bool isPictureFile(const std::filesystem::path& file);

}  // namespace web
