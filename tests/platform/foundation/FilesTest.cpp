#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>

#include "TestFolders.h"
#include "foundation/Files.h"
#include "foundation/SettingsFile.h"
#include "foundation/StringsTable.h"

using foundation::Files;

namespace {

constexpr size_t kAnyLimit = 1024;

}  // namespace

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
    std::filesystem::resize_file(huge, 300u * Files::kMiB);
    std::istringstream endless(std::string(2 * Files::kMiB, 'x'));
    struct Case {
        std::string name;
        foundation::Result<std::string> read;
        std::string error;  // empty: read whole
    };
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
    EXPECT_EQ(endless.tellg(), static_cast<std::streamoff>(Files::kMiB + 1))
        << "read one byte past the limit, no further";
}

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
    EXPECT_EQ(foundation::SettingsFile::kMaxBytes, Files::kMiB);
    EXPECT_EQ(foundation::StringsTable::kMaxFileBytes, 4 * Files::kMiB);
}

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
    auto nameless = unfinished("x");
    auto ours = unfinished(std::to_string(::getpid()));
    // A process that runs may be writing the same file right now.
    auto running = unfinished(std::to_string(::getppid()));
    auto kept = {folder.write("UserDefaults.json", "{}"),
                 folder.write("UserDefaults.json.bad", "["),
                 folder.write("Other.json.tmp-1-0", "")};

    EXPECT_EQ(Files::removeUnfinishedWrites(file), 3u);
    for (const auto& gone : {stale, nameless, ours}) {
        EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
    }
    EXPECT_TRUE(std::filesystem::exists(running));
    for (const auto& other : kept) EXPECT_TRUE(std::filesystem::exists(other)) << other;
    EXPECT_EQ(Files::removeUnfinishedWrites(folder.path() / "missing" / "file.json"), 0u);
}
