/*
 * Checks how ScriptParser turns script text into commands, and how it refuses text it cannot read.
 * It turns text, a stream or a file into a script whose commands each carry a line number, a name,
 * typed arguments and the trimmed source line. Parsing fails on the first bad line, and the error
 * gives that line and a reason. Errors from files also name the file, and errors from streams name
 * "-". Each input is held to a size limit of ScriptParser::kMaxBytes, reported as 4 MiB.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/ScriptParser.h"

using driver::ScriptArgument;
using driver::ScriptParser;
using Kind = ScriptArgument::Kind;

TEST(ScriptParser, SplitsLinesIntoCommandsAndArguments) {
    auto script = ScriptParser::parse(
        "# a tour\n"
        "\n"
        "tap \"登录\"\n"
        "   type @textfieldUser \"13800000000\"  \n"
        "tap 160 284.5\r\n"
        "\t# indented comment\n"
        "expect-alert\n"
        "type \"say \\\"hi\\\" \\\\ there\" \"a\\b\"\n");
    // describe() is streamed only when parsing fails, so the test output shows the parser's own
    // reason.
    ASSERT_TRUE(script.ok()) << script.error().describe();
    auto& c = script->commands;
    ASSERT_EQ(c.size(), 5u);

    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].name, "tap");
    EXPECT_EQ(c[0].arguments, (std::vector<ScriptArgument>{{Kind::Text, "登录"}}));
    EXPECT_EQ(c[0].source, "tap \"登录\"");

    EXPECT_EQ(c[1].line, 4);
    // An @ word becomes a Name without its @, and a quoted argument becomes a Text without its
    // quotes, even when it holds only digits.
    EXPECT_EQ(c[1].arguments, (std::vector<ScriptArgument>{{Kind::Name, "textfieldUser"},
                                                           {Kind::Text, "13800000000"}}));
    EXPECT_EQ(c[1].source, "type @textfieldUser \"13800000000\"");

    // Unquoted numbers stay Words exactly as written, "284.5" included; the \r at the end of this
    // line does not reach the second word.
    EXPECT_EQ(c[2].arguments,
              (std::vector<ScriptArgument>{{Kind::Word, "160"}, {Kind::Word, "284.5"}}));
    EXPECT_EQ(c[3].name, "expect-alert");
    EXPECT_TRUE(c[3].arguments.empty());
    // \" and \\ are a quote and a backslash; any other backslash stays as written.
    EXPECT_EQ(c[4].arguments, (std::vector<ScriptArgument>{{Kind::Text, "say \"hi\" \\ there"},
                                                           {Kind::Text, "a\\b"}}));
}

TEST(ScriptParser, KeepsBlanksAndHashesInsideTexts) {
    // The second argument is an empty text: two quotes with nothing between them still give an
    // argument, not nothing.
    auto script = ScriptParser::parse("expect \"  # not a comment  \" \"\"\n");
    ASSERT_TRUE(script.ok()) << script.error().describe();
    EXPECT_EQ(script->commands[0].arguments,
              (std::vector<ScriptArgument>{{Kind::Text, "  # not a comment  "}, {Kind::Text, ""}}));
}

TEST(ScriptParser, SkipsAByteOrderMarkAndTakesAnEmptyScript) {
    // The three bytes before "screen" are a byte order mark, and they must not become part of the
    // command name.
    auto marked = ScriptParser::parse("\xEF\xBB\xBFscreen");
    ASSERT_TRUE(marked.ok());
    ASSERT_EQ(marked->commands.size(), 1u);
    EXPECT_EQ(marked->commands[0].name, "screen");

    // A script of only comments and blank lines is valid and gives zero commands, not an error.
    auto empty = ScriptParser::parse("# nothing\n\n");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->commands.empty());
}

// Columns count from 1: in "tap \"a\"b" the closing quote is the seventh character, so the reason
// names column 7.
TEST(ScriptParser, RefusesMalformedLinesNamingTheLine) {
    struct Case {
        std::string text;
        int line;
        std::string reason;
    };
    const Case cases[] = {
        {"screen\ntap \"登录\n", 2, "the text starting at column 5 has no closing \""},
        {"tap \"a\"b", 1, "a blank must follow the closing \" at column 7"},
        {"tap a\"b\"", 1, "a \" inside the word starting at column 5 (put a blank before a text)"},
        {"screen\n\ntap @", 3, "@ must be followed by an outlet name"},
        {"\"tap\" x", 1, "a line must start with a command, not a text"},
        {"@name tap", 1, "a line must start with a command, not a name"},
        {"screen\ntap \"\xC3\x28\"", 2, "the line is not valid UTF-8"},
        {"tap \"\xE0\x80\xAF\"", 1, "the line is not valid UTF-8"},  // an overlong "/"
        {"tap \"\xED\xA0\x80\"", 1, "the line is not valid UTF-8"},  // a lone surrogate
        {"tap \"\xE7\x99\"", 1, "the line is not valid UTF-8"},      // cut short
    };
    // Every case must fail, and the reported line is the one holding the fault, even when earlier
    // lines are valid.
    for (auto& c : cases) {
        auto script = ScriptParser::parse(c.text);
        ASSERT_FALSE(script.ok()) << c.text;
        EXPECT_EQ(script.error().line, c.line) << c.text;
        EXPECT_EQ(script.error().reason, c.reason) << c.text;
    }
}

TEST(ScriptParser, ReadsStreamsAndFiles) {
    std::istringstream input("screen\nback\n");
    // The stream overload reads to the end of the stream; two lines give two commands.
    auto fromStream = ScriptParser::parse(input);
    ASSERT_TRUE(fromStream.ok());
    EXPECT_EQ(fromStream->commands.size(), 2u);

    // The process id keeps the folders of concurrent test runs apart; the folder is removed at the
    // end of the test.
    auto folder = std::filesystem::temp_directory_path() /
                  ("quorin-script-parser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto file = folder / "tour.txt";
    std::ofstream(file) << "menu \"主页\"\n";
    auto fromFile = ScriptParser::parseFile(file);
    ASSERT_TRUE(fromFile.ok());
    EXPECT_EQ(fromFile->commands[0].name, "menu");

    // A missing file is reported with the path as given, and the reason is checked only for the
    // words "cannot be opened".
    auto missing = ScriptParser::parseFile(folder / "missing.txt");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().file, (folder / "missing.txt").string());
    EXPECT_NE(missing.error().reason.find("cannot be opened"), std::string::npos);

    // A folder passed as a script is refused with its own reason, not treated as an unreadable
    // file.
    auto directory = ScriptParser::parseFile(folder);
    ASSERT_FALSE(directory.ok());
    EXPECT_EQ(directory.error().reason, "is a folder, not a script");
    std::filesystem::remove_all(folder);
}

TEST(ScriptParser, AScriptOverItsLimitIsRefusedNamingTheLimit) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("quorin-script-limit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto file = folder / "long.txt";
    std::ofstream(file) << "screen\n" << std::string(ScriptParser::kMaxBytes, '#');
    // One newline more than the limit: the stream is refused by size alone, although every line in
    // it is blank.
    std::istringstream endless(std::string(ScriptParser::kMaxBytes + 1, '\n'));
    struct Case {
        std::string name;
        foundation::Result<driver::Script> read;
        std::string error;
    };
    // Each source is read once, when the array is built; /dev/zero never ends, so it stops only
    // because of the limit.
    const Case cases[] = {
        {"a file", ScriptParser::parseFile(file), file.string()},
        {"a device without end", ScriptParser::parseFile("/dev/zero"), "/dev/zero"},
        {"standard input", ScriptParser::parse(endless), "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.read.ok());
        // describe() puts the file name, or "-" for a stream, before the reason, joined by ": ".
        EXPECT_EQ(c.read.error().describe(), c.error + ": is larger than its limit of 4 MiB");
    }
    std::filesystem::remove_all(folder);
}
