/*
 * Tests foundation::Files. It covers atomic whole-file writes, and folders and files made private
 * to their owner whatever the umask. It also covers reads capped at a per-kind byte limit with
 * errors that name the file, size text, and the sweep of temporary files left by unfinished
 * writes. Helpers read modes with lstat, so links are not followed, and set the process umask for
 * one scope, so the permission checks see what was made rather than what the umask allowed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <functional>
#include <sstream>

#include "TestFolders.h"
#include "foundation/Files.h"
#include "foundation/SettingsFile.h"
#include "foundation/StringsTable.h"

using foundation::Files;

namespace {

// Larger than any file these tests read, so only the limit tests reach a limit.
constexpr size_t kAnyLimit = 1024;

}  // namespace

// A long write is followed by a shorter one with an embedded NUL. Reading back only the second
// shows the file was replaced whole, not overwritten in place. The single entry left in the folder
// shows that no temporary remains, and the missing folder 'nested' is made on the way.
TEST(FilesTest, WriteAtomicallyReplacesWholeFilesAndLeavesNoTemporary) {
    TemporaryFolder folder;
    auto file = folder.path() / "nested" / "file.txt";
    ASSERT_TRUE(Files::writeAtomically(file, "first, longer contents").ok());
    ASSERT_TRUE(Files::writeAtomically(file, std::string("sec\0ond", 7)).ok());
    EXPECT_EQ(Files::read(file, kAnyLimit).value(), std::string("sec\0ond", 7));
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(file.parent_path()))
        ++count;
    EXPECT_EQ(count, 1u);
}

namespace {

// lstat reports the entry itself, so a link's own mode is seen and never its target's. 07777 keeps
// the permission, setuid, setgid and sticky bits and drops the file type.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Sets the process's umask for one scope.
class ScopedUmask {
public:
    // umask returns the mask it replaces, which the destructor puts back. The mask is
    // process-wide, so it holds for everything done in the scope.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

}  // namespace

// The app's data (the member's sign-in, the pictures they looked at) is its user's alone: each
// folder made for it is 0700 whatever the umask, and its files 0600.
TEST(FilesTest, FoldersMadeForFilesAreTheirUsersAlone) {
    TemporaryFolder folder;
    // 022 is a common mask, 0 grants everything, 077 already matches, and 0277 would even take
    // write from the owner. Each must still end at 0700, so the modes are set outright and not
    // left to the umask.
    for (mode_t mask : {mode_t{022}, mode_t{0}, mode_t{077}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        ScopedUmask umask(mask);
        auto top = folder.path() / ("mask" + std::to_string(mask));
        auto made = Files::makePrivateFolders(top / "a" / "b");
        ASSERT_TRUE(made.ok()) << made.error().describe();
        for (const auto& each : {top, top / "a", top / "a" / "b"}) EXPECT_EQ(modeOf(each), 0700u);
        // writeAtomically makes its missing parent folders the same private way that
        // makePrivateFolders does.
        ASSERT_TRUE(Files::writeAtomically(top / "c" / "d" / "file.json", "{}").ok());
        EXPECT_EQ(modeOf(top / "c"), 0700u);
        EXPECT_EQ(modeOf(top / "c" / "d"), 0700u);
        // Only the absence of group and other bits is required of the file.
        EXPECT_EQ(modeOf(top / "c" / "d" / "file.json") & 077, 0u);
    }
    // What was there stays as it was.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    // An existing folder is not touched and keeps 0755.
    ASSERT_TRUE(Files::makePrivateFolders(folder.path()).ok());
    EXPECT_EQ(modeOf(folder.path()), 0755u);

    auto file = folder.write("file", "x");
    // A path through a regular file fails, and the error names the path asked for, not the file in
    // the way.
    auto throughAFile = Files::makePrivateFolders(file / "sub");
    ASSERT_FALSE(throughAFile.ok());
    EXPECT_EQ(throughAFile.error().file, (file / "sub").string());
    EXPECT_EQ(Files::makePrivateFolders(file).error().describe(),
              file.string() + ": is not a folder");
}

// A folder an older version made open to others is closed; what is not a folder of this
// user's own (a shared, sticky folder such as /tmp, a link) is left as it is.
TEST(FilesTest, AFolderOpenToOthersIsMadeItsUsersAlone) {
    TemporaryFolder folder;
    struct Case {
        const char* name;
        mode_t before;
        bool changed;
        mode_t after;
    };
    // Only group and other bits are removed: 0500 has none and stays, and the sticky 01777 folder
    // is treated as shared and left alone. The returned boolean tells whether the mode was
    // changed.
    const Case cases[] = {
        {"readable by all", 0755, true, 0700},  {"readable by the group", 0750, true, 0700},
        {"writable by all", 0777, true, 0700},  {"the owner's rights are kept", 0500, false, 0500},
        {"already private", 0700, false, 0700}, {"shared on purpose", 01777, false, 01777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto each = folder.path() / c.name;
        std::filesystem::create_directory(each);
        ::chmod(each.c_str(), c.before);
        EXPECT_EQ(Files::makeFolderPrivate(each), c.changed);
        EXPECT_EQ(modeOf(each), c.after);
        ::chmod(each.c_str(), 0700);
    }
    auto target = folder.path() / "open";
    std::filesystem::create_directory(target);
    ::chmod(target.c_str(), 0755);
    std::filesystem::create_directory_symlink(target, folder.path() / "link");
    // Called on a link to an open folder, it changes nothing and the target keeps 0755, so links
    // are not followed.
    EXPECT_FALSE(Files::makeFolderPrivate(folder.path() / "link"));
    EXPECT_EQ(modeOf(target), 0755u);
    // A missing path and a regular file both answer false.
    EXPECT_FALSE(Files::makeFolderPrivate(folder.path() / "missing"));
    EXPECT_FALSE(Files::makeFolderPrivate(folder.write("file", "x")));
}

// Both a missing file and a folder fail to read. The error's file is the path passed in, and its
// reason is never empty.
TEST(FilesTest, ReadNamesTheFileThatFailed) {
    TemporaryFolder folder;
    for (const auto& path : {folder.path() / "missing.txt", folder.path()}) {
        auto text = Files::read(path, kAnyLimit);
        ASSERT_FALSE(text.ok());
        EXPECT_EQ(text.error().file, path.string());
        EXPECT_FALSE(text.error().reason.empty());
    }
}

TEST(FilesTest, AReadStopsOneBytePastItsLimitNamingTheFileAndTheLimit) {
    TemporaryFolder folder;
    auto atLimit = folder.write("ten.txt", "0123456789");
    auto overLimit = folder.write("eleven.txt", "0123456789a");
    // A file may claim a size it does not fill: one this large is refused without a read.
    auto huge = folder.write("huge.json", "{}");
    // resize_file extends the file without writing data, so its reported size is 300 MiB.
    std::filesystem::resize_file(huge, 300u * Files::kMiB);
    // The stream holds 2 MiB, twice the 1 MiB limit, so the read must stop on its own.
    std::istringstream endless(std::string(2 * Files::kMiB, 'x'));
    struct Case {
        std::string name;
        foundation::Result<std::string> read;
        std::string error;  // empty: read whole
    };
    // The reads run while the array is built, before the loop checks them. /dev/zero never ends,
    // so its limit must be kept on the bytes read and not on a size known in advance. A stream is
    // named by the name passed, here '-'. Limits print through sizeText, so 65536 bytes show as 64
    // KiB.
    const Case cases[] = {
        {"at the limit", Files::read(atLimit, 10), ""},
        {"one byte over", Files::read(overLimit, 10),
         overLimit.string() + ": is larger than its limit of 10 bytes"},
        {"a sparse 300 MiB file", Files::read(huge, Files::kMiB),
         huge.string() + ": is larger than its limit of 1 MiB"},
        {"a device without end", Files::read("/dev/zero", 64 * Files::kKiB),
         "/dev/zero: is larger than its limit of 64 KiB"},
        {"a stream", Files::read(endless, Files::kMiB, "-"),
         "-: is larger than its limit of 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error.empty()) {
            ASSERT_TRUE(c.read.ok()) << c.read.error().describe();
            EXPECT_EQ(*c.read, "0123456789");
        } else {
            ASSERT_FALSE(c.read.ok());
            EXPECT_EQ(c.read.error().describe(), c.error);
        }
    }
    // A read takes limit + 1 bytes to learn that the source is larger, so the stream stands at
    // 1048576 + 1 = 1048577.
    EXPECT_EQ(endless.tellg(), static_cast<std::streamoff>(Files::kMiB + 1))
        << "read one byte past the limit, no further";
}

// Settings files and text tables are read through their own limits. One byte over the limit, and
// /dev/zero, give the same error wording as Files::read.
TEST(FilesTest, EachKindOfFileHasItsOwnLimit) {
    TemporaryFolder folder;
    struct Case {
        std::string name;
        size_t limit;
        std::function<foundation::Error(const std::filesystem::path&)> readError;
    };
    const Case cases[] = {
        {"settings", foundation::SettingsFile::kMaxBytes,
         [](const auto& file) { return foundation::SettingsFile::read(file).error(); }},
        {"text table", foundation::StringsTable::kMaxFileBytes,
         [](const auto& file) { return foundation::StringsTable::load(file).error(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = folder.write(c.name, std::string(c.limit + 1, ' '));
        EXPECT_EQ(c.readError(file).describe(),
                  file.string() + ": is larger than its limit of " + Files::sizeText(c.limit));
        EXPECT_EQ(c.readError("/dev/zero").describe(),
                  "/dev/zero: is larger than its limit of " + Files::sizeText(c.limit));
    }
    // The limits themselves are fixed: 1 MiB for settings and 4 MiB for a text table.
    EXPECT_EQ(foundation::SettingsFile::kMaxBytes, Files::kMiB);
    EXPECT_EQ(foundation::StringsTable::kMaxFileBytes, 4 * Files::kMiB);
}

// A size is shown in KiB or MiB only when it divides evenly. 1000 is not a multiple of 1024, so it
// stays in bytes, and 1 MiB + 1 KiB is 1025 KiB because it is not a whole MiB. One byte is
// singular.
TEST(FilesTest, SizesAreNamedInTheLargestWholeUnit) {
    EXPECT_EQ(Files::sizeText(1), "1 byte");
    EXPECT_EQ(Files::sizeText(1000), "1000 bytes");
    EXPECT_EQ(Files::sizeText(64 * Files::kKiB), "64 KiB");
    EXPECT_EQ(Files::sizeText(Files::kMiB + Files::kKiB), "1025 KiB");
    EXPECT_EQ(Files::sizeText(16 * Files::kMiB), "16 MiB");
}

TEST(FilesTest, TheTemporaryFilesOfUnfinishedWritesAreRemoved) {
    TemporaryFolder folder;
    auto file = folder.path() / "UserDefaults.json";
    auto unfinished = [&](const std::string& writer) {
        return folder.write("UserDefaults.json.tmp-" + writer + "-0", "{\"half");
    };
    // No process has this number, so no one is still writing this file.
    auto stale = unfinished(std::to_string(INT_MAX));
    // A writer part that is not a number can belong to no running process, so the temporary is
    // removed.
    auto nameless = unfinished("x");
    // Temporaries of the calling process itself are removed as well.
    auto ours = unfinished(std::to_string(::getpid()));
    // A process that runs may be writing the same file right now.
    auto running = unfinished(std::to_string(::getppid()));
    // The file itself, a '.bad' file beside it and another file's temporary do not match the
    // pattern, so they stay.
    auto kept = {folder.write("UserDefaults.json", "{}"),
                 folder.write("UserDefaults.json.bad", "["),
                 folder.write("Other.json.tmp-1-0", "")};

    // Three are removed: the stale, nameless and own ones. The parent's temporary is kept because
    // that process is running.
    EXPECT_EQ(Files::removeUnfinishedWrites(file), 3u);
    for (const auto& gone : {stale, nameless, ours}) {
        EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
    }
    EXPECT_TRUE(std::filesystem::exists(running));
    for (const auto& other : kept) EXPECT_TRUE(std::filesystem::exists(other)) << other;
    // A folder that does not exist yields a count of zero, not an error.
    EXPECT_EQ(Files::removeUnfinishedWrites(folder.path() / "missing" / "file.json"), 0u);
}
