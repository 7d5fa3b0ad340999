#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "foundation/Files.h"
#include "foundation/Result.h"

namespace foundation {

// A settings file: one JSON object in a file, the values fixed for one installation. What the
// keys mean and which are required is the program's business; this only reads. Reading is all
// or nothing: a file that cannot be read, is not JSON or holds anything but one object answers
// an Error naming the file and what is wrong (with the line of a JSON fault). A file larger
// than kMaxBytes is refused unread.
class SettingsFile {
public:
    static constexpr size_t kMaxBytes = Files::kMiB;

    static Result<nlohmann::json> read(const std::filesystem::path& file);
};

}  // namespace foundation
