#include <gtest/gtest.h>

#include "TestFolders.h"
#include "foundation/Files.h"

using foundation::Files;

TEST(FilesTest, WriteAtomicallyReplacesWholeFilesAndLeavesNoTemporary) {
    TemporaryFolder folder;
    auto file = folder.path() / "nested" / "file.txt";
    ASSERT_TRUE(Files::writeAtomically(file, "first, longer contents").ok());
    ASSERT_TRUE(Files::writeAtomically(file, std::string("sec\0ond", 7)).ok());
    EXPECT_EQ(Files::read(file).value(), std::string("sec\0ond", 7));
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(file.parent_path()))
        ++count;
    EXPECT_EQ(count, 1u);
}

TEST(FilesTest, ReadNamesTheFileThatFailed) {
    TemporaryFolder folder;
    for (const auto& path : {folder.path() / "missing.txt", folder.path()}) {
        auto text = Files::read(path);
        ASSERT_FALSE(text.ok());
        EXPECT_EQ(text.error().file, path.string());
        EXPECT_FALSE(text.error().reason.empty());
    }
}
