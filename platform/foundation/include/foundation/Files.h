#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

#include "foundation/Result.h"

namespace foundation {

// Whole-file reads and writes whose failures come back as Errors naming the file. Work that
// must stay inside one folder, never through a link, goes through a Folder (foundation/Folder.h).
class Files {
public:
    static constexpr size_t kKiB = 1024;
    static constexpr size_t kMiB = 1024 * kKiB;

    // Every read has a limit, chosen by what the file is: a file (or a stream such as
    // /dev/zero, which has no size) holding more than `maxBytes` is refused with an Error naming
    // the file and the limit, after reading at most `maxBytes` + 1 bytes of it.
    static Result<std::string> read(const std::filesystem::path& file, size_t maxBytes);
    // The same for a stream already open (standard input); `name` stands for it in errors.
    static Result<std::string> read(std::istream& in, size_t maxBytes, const std::string& name);
    // "4 MiB", "512 KiB", "100 bytes": a limit as messages name it.
    static std::string sizeText(size_t bytes);

    // Writes to a temporary file beside `file`, flushes it, renames it over `file` and flushes
    // the folder, so a reader sees either the old contents or the new, never a torn file, and
    // the new one survives a crash once this answers. The file is the user's alone (0600), and
    // so is each folder it makes (makePrivateFolders).
    static Result<void> writeAtomically(const std::filesystem::path& file, std::string_view data);
    // Removes what writes of `file` that never finished left beside it (a crash between
    // writing the temporary file and renaming it). A write under way, in this process or in
    // another one still running, is left alone. Answers how many were removed.
    static size_t removeUnfinishedWrites(const std::filesystem::path& file);
    // The same for every file of `folder` whose name `belongs` accepts (a cache of many files).
    static size_t removeUnfinishedWritesIn(const std::filesystem::path& folder,
                                           const std::function<bool(std::string_view)>& belongs);

    // Renames the entry `path` names (a file, a folder, a link: the link itself) to a name
    // beside it that nothing has, "<name>.set-aside" or "<name>.set-aside-2" and so on, so that
    // a new one can take its place and nothing of the old is lost. Answers the new name.
    static constexpr int kMaxSetAside = 1000;
    static Result<std::filesystem::path> setAside(const std::filesystem::path& path);

    // Makes `folder` and every missing folder above it, each the user's alone (0700) whatever
    // the umask; folders already there are left as they are. The Error names the folder that
    // could not be made and the system's reason.
    static Result<void> makePrivateFolders(const std::filesystem::path& folder);
    // Takes from a folder of this user the rights others have to it (one an older version made
    // 0755). A folder of another user, or one shared on purpose (sticky, as /tmp), is left
    // alone. Answers whether it changed anything.
    static bool makeFolderPrivate(const std::filesystem::path& folder);
};

}  // namespace foundation
