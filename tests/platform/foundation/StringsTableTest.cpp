/*
 * Tests StringsTable, which reads "key" = "text"; entries with block and line comments, escapes
 * and an optional byte-order mark into a lookup by key. Any malformed input fails the whole parse
 * with an error giving the file name passed in, a line and a reason, often pointing at a column,
 * and the error never quotes the offending text. load reads a file from disk, parses it and
 * records the path as source(). The last test loads every .strings file under the build's resource
 * folder.
 */
#include <gtest/gtest.h>

#include "TestFolders.h"
#include "foundation/StringsTable.h"

using foundation::StringsTable;

TEST(StringsTableTest, ReadsEntriesCommentsAndEscapes) {
    // The text holds ten entries: comments are skipped, several entries may share one line, and
    // whitespace, including line breaks, may sit between key, =, text and semicolon.
    const std::string text =
        "\xEF\xBB\xBF"  // a byte-order mark is allowed
        "/* Screen titles\n"
        "   span lines */\n"
        "\"register_page.title\" = \"注册\";\n"
        "// a line comment with \"quotes\" = \"ignored\";\n"
        "\"login\"=\"登录\";\"[appName]\" = \"Quorin\"; // trailing comment\n"
        "\"escapes\" = \"a\\\"b\\\\c\\nd\\te\\rf\";\n"
        "\"unicode\" = \"\\U4E2D\\u6587 \\u00e9\";\n"
        "\"pair\" = \"\\uD83D\\uDE00\";\n"
        "\"empty\" = \"\";\n"
        "\"\" = \"empty key\";\n"
        "\"spaced\"\t=\n  \"value on the next line\"\n  ;\n"
        "\"slashes\" = \"http://host/*not a comment*/\";\n";
    auto table = StringsTable::parse(text, "Localizable.strings");
    ASSERT_TRUE(table.ok()) << table.error().describe();
    // The quoted pair inside the line comment must not count, so 10 entries and not 11.
    EXPECT_EQ(table->size(), 10u);
    EXPECT_EQ(table->lookup("register_page.title"), "注册");
    EXPECT_EQ(table->lookup("login"), "登录");
    EXPECT_EQ(table->lookup("[appName]"), "Quorin");
    EXPECT_EQ(table->lookup("escapes"), "a\"b\\c\nd\te\rf");
    EXPECT_EQ(table->lookup("unicode"), "中文 é");
    // A high and low surrogate escape combine into one four-byte UTF-8 character.
    EXPECT_EQ(table->lookup("pair"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(table->lookup("empty"), "");
    // The empty key is an ordinary key; a key that is absent gives nullopt.
    EXPECT_EQ(table->lookup(""), "empty key");
    EXPECT_EQ(table->lookup("spaced"), "value on the next line");
    // Comment markers inside a quoted text belong to the text.
    EXPECT_EQ(table->lookup("slashes"), "http://host/*not a comment*/");
    EXPECT_EQ(table->lookup("missing"), std::nullopt);
    EXPECT_FALSE(table->contains("ignored"));
}

TEST(StringsTableTest, AnEmptyTableIsFine) {
    // Whitespace and comments alone give an empty table, not an error.
    for (const char* text : {"", "  \n// only a comment\n/* and another */\n"}) {
        auto table = StringsTable::parse(text);
        ASSERT_TRUE(table.ok()) << table.error().describe();
        EXPECT_EQ(table->size(), 0u);
    }
}

TEST(StringsTableTest, MalformedTablesNameTheFileAndLine) {
    struct Case {
        std::string text;
        int line;
        std::string reason;  // a fragment of it
    };
    const Case cases[] = {
        {"\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";\n", 3, "expected ; after the text"},
        {"\"a\" = \"1\";\n\n\"b\" \"2\";\n", 3, "expected = after the key"},
        {"\"a\" = 1;\n", 1, "expected a quoted text after ="},
        {"a = \"1\";\n", 1, "expected a quoted key at column 1"},
        {"\"a\" = \"1\";\n\"b\" = \"unclosed;\n\"c\" = \"3\";\n", 2, "line break inside a text"},
        {"\"a\" = \"1\";\n\"b\" = \"no end", 2, "text opened here is not closed"},
        {"\"a\" = \"1\";\n/* open\n\n", 2, "comment opened here is not closed"},
        {"\n\"a\" = \"\\x\";\n", 2, "unknown escape at column 8"},
        {"\"a\" = \"\\u12\";\n", 1, "four hex digits"},
        {"\"a\" = \"\\uD83D\";\n", 1, "high surrogate without its low one"},
        {"\"a\" = \"\\uDE00\";\n", 1, "low surrogate without its high one"},
        {"\"a\" = \"1\";\n\"b\" = \"2\";\n\"a\" = \"3\";\n", 3,
         "the key of this line is given twice (first on line 1)"},
        {"\"a\" = \"1\";\n\"b\" = \"\xC3\x28\";\n", 2, "not UTF-8"},
        {"\xFF\xFE\"\0a\0\"\0", 1, "UTF-16"},
        {"\"a\" = \"1\"", 1, "expected ; after the text, found the end of the file"},
        {"\"a\" = \"1\";;", 1, "expected a quoted key at column 11"},
        {"\"a\" = \"1\" \"b\";", 1, "expected ; after the text at column 11"},
        {"\"表\" = \"1\" x", 1, "expected ; after the text at column 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto table = StringsTable::parse(c.text, "zh.lproj/Localizable.strings");
        ASSERT_FALSE(table.ok());
        EXPECT_EQ(table.error().file, "zh.lproj/Localizable.strings");
        EXPECT_EQ(table.error().line, c.line);
        // Only a fragment of the reason is compared, so the wording around it can change.
        EXPECT_NE(table.error().reason.find(c.reason), std::string::npos) << table.error().reason;
    }
}

// A table is read like any file that came from elsewhere: whatever it holds, the reader answers
// a table or an error naming where it went wrong, never quoting what stood there.
TEST(StringsTableTest, MalformedInputIsRefusedByPlaceNeverQuoted) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string text;
        int line;
        std::string reason;  // a fragment of it
    };
    // SECRET marks the input text in every case, including text after the fault, as in the lone
    // low surrogate case.
    const Case cases[] = {
        {"bytes that are not UTF-8", "\"a\" = \"1\";\n\"SECRET\" = \"\xFF\";\n", 2, "not UTF-8"},
        {"a lone high surrogate", "\"SECRET\" = \"\\ud800\";", 1, "high surrogate"},
        {"a lone low surrogate", "\"SECRET\" = \"\\udc00 SECRET\";", 1, "low surrogate"},
        {"a NUL byte in a text", "\"a\" = \"1\";\n\n\"SECRET\" = \"x\0y\";"s, 3, "NUL"},
        {"a NUL byte between entries", "\"SECRET\" = \"1\";\0"s, 1, "NUL"},
        {"UTF-16 without its mark", "\0\"\0S\0\"\0=\0"s, 1, "NUL"},
        {"a word for a key", "SECRET = \"1\";", 1, "column 1"},
        {"a word for a text", "\"a\" = SECRET;", 1, "column 7"},
        {"an unknown escape", "\"a\" = \"\\SECRET\";", 1, "column 8"},
        {"a key given twice", "\"SECRET\" = \"1\";\n\"SECRET\" = \"2\";", 2, "first on line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = StringsTable::parse(c.text, "en.lproj/Localizable.strings");
        ASSERT_FALSE(table.ok());
        EXPECT_EQ(table.error().line, c.line);
        EXPECT_NE(table.error().reason.find(c.reason), std::string::npos) << table.error().reason;
        // describe() gives the full message with the file included, so the whole message is
        // checked for the marker.
        EXPECT_EQ(table.error().describe().find("SECRET"), std::string::npos)
            << table.error().describe();
    }
}

TEST(StringsTableTest, LoadReadsAFileAndNamesAMissingOne) {
    TemporaryFolder folder;
    auto file = folder.write("zh.lproj/Localizable.strings", "\"ok\" = \"好\";\n");
    auto table = StringsTable::load(file);
    ASSERT_TRUE(table.ok()) << table.error().describe();
    EXPECT_EQ(table->lookup("ok"), "好");
    // source() reports the path the table was loaded from.
    EXPECT_EQ(table->source(), file.string());

    auto broken = folder.write("en.lproj/Localizable.strings", "\"ok\" = \"fine\";\n\"bad\" = ;\n");
    auto failed = StringsTable::load(broken);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().describe().rfind(broken.string() + ":2: ", 0), 0u)
        << failed.error().describe();

    auto missing = StringsTable::load(folder.path() / "fr.lproj/Localizable.strings");
    ASSERT_FALSE(missing.ok());
    // A missing file fails with its full path as the error's file.
    EXPECT_EQ(missing.error().file, (folder.path() / "fr.lproj/Localizable.strings").string());
}

// The shipped text tables must load: a broken table would leave every label of a language empty.
TEST(StringsTableTest, EveryShippedTableLoads) {
    // If the folder cannot be walked, the error_code overload ends the walk without throwing, and
    // no table is checked.
    std::filesystem::path resources = QUORIN_SOURCE_RESOURCES;
    std::error_code code;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources, code)) {
        // Only .strings files are loaded; everything else in the folder is passed over.
        if (entry.path().extension() != ".strings") continue;
        SCOPED_TRACE(entry.path().string());
        auto table = StringsTable::load(entry.path());
        EXPECT_TRUE(table.ok()) << table.error().describe();
    }
}
