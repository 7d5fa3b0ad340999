#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/Result.h"

namespace foundation {

// Whole-file reads and writes whose failures come back as Errors naming the file.
class Files {
public:
    static Result<std::string> read(const std::filesystem::path& file);

    // Writes to a temporary file beside `file`, flushes it and renames it over `file`, so a
    // reader sees either the old contents or the new, never a torn file. Creates the folder.
    static Result<void> writeAtomically(const std::filesystem::path& file, std::string_view data);
};

}  // namespace foundation
