#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "Expected.h"

namespace gateway {

// Whole-file reads with a limit chosen by what the file is: a file (or a stream such as
// /dev/zero, which has no size) holding more than `maxBytes` is refused after reading at most
// `maxBytes` + 1 bytes of it. Failures name the file: "FILE: is larger than its limit of 1 MiB".
Expected<std::string> readWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// "16 MiB", "64 KiB", "100 bytes": a limit as messages name it.
std::string byteCountText(std::size_t bytes);

}  // namespace gateway
