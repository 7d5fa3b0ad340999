#include <gtest/gtest.h>

#include "TestFolders.h"
#include "foundation/SettingsFile.h"

using foundation::SettingsFile;
using nlohmann::json;

TEST(SettingsFileTest, ReadsTheObjectWithEveryKindOfValue) {
    TemporaryFolder folder;
    json values{{"host", "http://h"},
                {"count", 3},
                {"nested", {{"a", json::array({1, "x"})}}},
                {"none", nullptr}};
    auto read = SettingsFile::read(folder.write("settings.json", values.dump(2)));
    ASSERT_TRUE(read.ok()) << read.error().describe();
    EXPECT_EQ(*read, values);
}

TEST(SettingsFileTest, AFileThatIsNotOneObjectIsRefusedWholeNamingFileAndReason) {
    TemporaryFolder folder;
    struct Case {
        const char* name;
        std::string text;
        std::string fragment;
        int line;
    };
    const Case cases[] = {
        {"list", "[1, 2]", "must hold a JSON object", 0},
        {"text", "\"gateway\"", "must hold a JSON object", 0},
        {"bad JSON", "{\n  \"host\": \"http://h\",\n  oops\n}", "parse error", 3},
        {"cut short", "{\"host\": ", "parse error", 1},
        {"empty file", "", "parse error", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = folder.write("settings.json", c.text);
        auto read = SettingsFile::read(file);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().file, file.string());
        EXPECT_EQ(read.error().line, c.line);
        EXPECT_NE(read.error().reason.find(c.fragment), std::string::npos) << read.error().reason;
    }
}

TEST(SettingsFileTest, AMissingFileOrAFolderIsNamed) {
    TemporaryFolder folder;
    auto absent = SettingsFile::read(folder.path() / "absent.json");
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().file, (folder.path() / "absent.json").string());
    EXPECT_NE(absent.error().reason.find("cannot be opened"), std::string::npos);

    auto directory = SettingsFile::read(folder.path());
    ASSERT_FALSE(directory.ok());
    EXPECT_EQ(directory.error().file, folder.path().string());
}
