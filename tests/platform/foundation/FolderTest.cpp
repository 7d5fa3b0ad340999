#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "TestFolders.h"
#include "foundation/Files.h"
#include "foundation/Folder.h"

using foundation::Files;
using foundation::Folder;

namespace {

constexpr size_t kAnyLimit = 1024;

// Each entry of a folder with what it holds and when it was last changed.
std::map<std::string, std::string> contentsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat status {};
        EXPECT_EQ(::lstat(entry.path().c_str(), &status), 0);
        std::string held;
        if (S_ISREG(status.st_mode)) held = Files::read(entry.path(), kAnyLimit).value();
        contents[entry.path().filename().string()] = held + " @" +
                                                     std::to_string(status.st_mtim.tv_sec) + "." +
                                                     std::to_string(status.st_mtim.tv_nsec);
    }
    return contents;
}

}  // namespace

// A folder and one elsewhere, of someone else's, that work in the folder must never reach.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        elsewhere.write("letter.txt", "someone's letter");
        elsewhere.write("album/photo.jpg", "someone's photo");
        std::filesystem::create_symlink(elsewhere.path() / "letter.txt", inside.path() / "file");
        std::filesystem::create_directory_symlink(elsewhere.path() / "album",
                                                  inside.path() / "folder");
    }
    std::map<std::string, std::string> everythingElsewhere() const {
        auto all = contentsOf(elsewhere.path());
        for (auto& [name, held] : contentsOf(elsewhere.path() / "album"))
            all["album/" + name] = held;
        return all;
    }
    TemporaryFolder inside, elsewhere;
};

TEST_F(FolderTest, ALinkInTheFoldersPlaceIsRefusedWhereAsked) {
    auto link = inside.path() / "linked";
    std::filesystem::create_directory_symlink(elsewhere.path(), link);
    auto refused = Folder::openWithoutLink(link);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().describe(), link.string() + ": is a link, not a folder");
    EXPECT_FALSE(Folder::openWithoutLink(inside.path() / "missing"));
    EXPECT_TRUE(Folder::openWithoutLink(inside.path()));
    auto followed = Folder::open(link);
    ASSERT_TRUE(followed) << "where links are the system's to follow";
    EXPECT_TRUE(followed->read("letter.txt", kAnyLimit));
}

// Links among the entries are entries: each is seen as a link, nothing is read, written or
// touched through one, and what is removed or replaced is the link itself.
TEST_F(FolderTest, LinksAmongTheEntriesAreNotFollowed) {
    const auto before = everythingElsewhere();
    auto folder = Folder::openWithoutLink(inside.path());
    ASSERT_TRUE(folder);
    std::map<std::string, bool> links;
    for (const auto& entry : folder->entries()) links[entry.name] = S_ISLNK(entry.status.st_mode);
    EXPECT_EQ(links, (std::map<std::string, bool>{{"file", true}, {"folder", true}}));

    auto read = folder->read("file", kAnyLimit);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().reason, "cannot be opened: is a link");
    EXPECT_FALSE(folder->read("folder", kAnyLimit));
    folder->setModified("file", {.tv_sec = 1, .tv_nsec = 0});
    folder->setModified("folder", {.tv_sec = 1, .tv_nsec = 0});
    EXPECT_EQ(everythingElsewhere(), before);

    ASSERT_TRUE(folder->writeAtomically("file", "the folder's own"));
    EXPECT_FALSE(std::filesystem::is_symlink(inside.path() / "file"));
    EXPECT_EQ(folder->read("file", kAnyLimit).value(), "the folder's own");
    EXPECT_TRUE(folder->remove("folder"));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(inside.path() / "folder")));
    EXPECT_EQ(everythingElsewhere(), before);
}

// The folder opened is the one worked in, whatever its path names later: one moved away and a
// link put in its place takes nothing to the folder the link names.
TEST_F(FolderTest, TheFolderOpenedIsTheOneWorkedInWhenALinkTakesItsPlace) {
    auto path = inside.path() / "cache";
    std::filesystem::create_directories(path);
    auto folder = Folder::openWithoutLink(path);
    ASSERT_TRUE(folder);
    const auto before = everythingElsewhere();
    std::filesystem::rename(path, inside.path() / "moved");
    std::filesystem::create_directory_symlink(elsewhere.path(), path);

    ASSERT_TRUE(folder->writeAtomically("letter.txt", "the folder's own"));
    EXPECT_TRUE(folder->remove("letter.txt"));
    ASSERT_TRUE(folder->writeAtomically("kept.txt", "the folder's own"));
    EXPECT_EQ(everythingElsewhere(), before);
    EXPECT_EQ(Files::read(inside.path() / "moved" / "kept.txt", kAnyLimit).value(),
              "the folder's own");
}

// Set aside, an entry keeps all it was under the first free name beside it.
TEST(FilesTest, SetAsideRenamesTheEntryToAFreeNameBesideIt) {
    TemporaryFolder folder, elsewhere;
    auto cache = folder.path() / "cache";
    for (const char* expected : {"cache.set-aside", "cache.set-aside-2", "cache.set-aside-3"}) {
        std::filesystem::create_directory_symlink(elsewhere.path(), cache);
        auto aside = Files::setAside(cache);
        ASSERT_TRUE(aside) << aside.error().describe();
        EXPECT_EQ(aside.value(), folder.path() / expected);
        EXPECT_EQ(std::filesystem::read_symlink(aside.value()), elsewhere.path());
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cache)));
    }
    auto missing = Files::setAside(folder.path() / "missing");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().describe(), (folder.path() / "missing").string() +
                                              ": cannot be set aside: No such file or directory");
}
