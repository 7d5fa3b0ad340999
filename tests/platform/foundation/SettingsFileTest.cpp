/*
 * Checks SettingsFile::read, which accepts a file holding exactly one JSON object and otherwise
 * returns an error carrying the file path, a line and a reason. Each case writes a real file into
 * a TemporaryFolder, so read goes through the filesystem, including for a missing path and a
 * folder.
 */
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
    // dump(2) writes indented JSON across several lines. Equality with values requires strings,
    // numbers, a nested array and null all to come back unchanged.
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
        {"bad JSON", "{\n  \"host\": \"http://h\",\n  oops\n}", "syntax error", 3},
        {"cut short", "{\"host\": ", "syntax error", 1},
        {"empty file", "", "syntax error", 1},
        {"a number beyond a double", "{\"host\": \"http://h\",\n \"timeout\": 1e999}",
         "a number too large for a double at line 2, column 13", 2},
        {"a negative one", "{\"timeout\": -1e999}", "too large for a double", 1},
        {"nesting past the limit",
         "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nest deeper than",
         1},
        {"a text that is not UTF-8", "{\"host\": \"http://h\xFF\"}", "syntax error", 1},
        {"a lone surrogate", "{\"host\": \"\\ud800\"}", "syntax error", 1},
        {"a NUL byte", std::string("{\"host\": \"h\0\"}", 14), "syntax error", 1},
        {"a key given twice", "{\"host\": \"http://a\",\n \"host\": \"http://b\"}",
         "a key given twice in one object at line 2, column 2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = folder.write("settings.json", c.text);
        auto read = SettingsFile::read(file);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().file, file.string());
        EXPECT_EQ(read.error().line, c.line);
        // Only a fragment of the reason is compared, and the full reason is printed on failure.
        EXPECT_NE(read.error().reason.find(c.fragment), std::string::npos) << read.error().reason;
        // Whatever the input, no reason may contain the phrase "last read".
        EXPECT_EQ(read.error().reason.find("last read"), std::string::npos) << read.error().reason;
    }
}

TEST(SettingsFileTest, AMissingFileOrAFolderIsNamed) {
    TemporaryFolder folder;
    // A missing path fails with the path exactly as given in error().file, and the reason says it
    // cannot be opened.
    auto absent = SettingsFile::read(folder.path() / "absent.json");
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().file, (folder.path() / "absent.json").string());
    EXPECT_NE(absent.error().reason.find("cannot be opened"), std::string::npos);

    // A folder is refused as well, still naming its path.
    auto directory = SettingsFile::read(folder.path());
    ASSERT_FALSE(directory.ok());
    EXPECT_EQ(directory.error().file, folder.path().string());
}
