#include <sstream>

#include "AppTestSupport.h"
#include "Program.h"
#include "ProgramOptions.h"

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    int code = Program::run(arguments, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(Program, HelpPrintsTheUsage) {
    auto outcome = run({"--help"});
    EXPECT_EQ(outcome.code, Program::kExitOk);
    EXPECT_EQ(outcome.out, ProgramOptions::usage());
    EXPECT_TRUE(outcome.err.empty());
}

TEST(Program, ABadFlagExitsWithTwoAndSaysWhy) {
    auto outcome = run({"--bogus"});
    EXPECT_EQ(outcome.code, Program::kExitUsage);
    EXPECT_EQ(outcome.err, "quorin: unknown flag --bogus (see quorin --help)\n");
    EXPECT_TRUE(outcome.out.empty());
}

TEST(Program, FilesThatCannotBeUsedExitWithTwoAndNameThem) {
    TempFolder folder;
    auto notJson = folder.write("settings.json", "{\"gateway_host\": ");
    auto aFile = folder.write("file", "x");
    auto unknownCommand = folder.write("unknown.txt", "screen\ntapp \"登录\"\n");
    auto unclosed = folder.write("unclosed.txt", "# a tour\ntap \"登录\n");
    auto missing = (folder.path() / "missing.txt").string();
    // A file claiming 300 MB is refused by its size, without a read.
    auto huge = folder.write("huge.json", "{}");
    std::filesystem::resize_file(huge, 300u << 20);
    struct Case {
        std::vector<std::string> arguments;
        std::string errorStart;
    };
    const Case cases[] = {
        {{"--headless", "--settings", (folder.path() / "none.json").string()},
         "quorin: settings: " + (folder.path() / "none.json").string()},
        {{"--headless", "--settings", notJson.string()}, "quorin: settings: " + notJson.string()},
        {{"--headless", "--settings", "/dev/zero"},
         "quorin: settings: /dev/zero: is larger than its limit of 1 MiB\n"},
        {{"--headless", "--settings", huge.string()},
         "quorin: settings: " + huge.string() + ": is larger than its limit of 1 MiB\n"},
        {{"--headless", "--resources", (folder.path() / "nowhere").string()},
         "quorin: --resources " + (folder.path() / "nowhere").string() + ": no such folder\n"},
        {{"--headless", "--data-dir", aFile.string()},
         "quorin: --data-dir " + aFile.string() + ": cannot be made a folder"},
        {{"--headless", "--snapshots", (aFile / "shots").string()},
         "quorin: --snapshots " + (aFile / "shots").string() + ": cannot be made a folder"},
        {{"--headless", "--script", missing},
         "quorin: --script " + missing + ": cannot be opened: No such file or directory\n"},
        {{"--headless", "--script", "/dev/zero"},
         "quorin: --script /dev/zero: is larger than its limit of 4 MiB\n"},
        {{"--headless", "--script", folder.path().string()},
         "quorin: --script " + folder.path().string() + ": is a folder, not a script\n"},
        {{"--headless", "--script", unknownCommand.string()},
         "quorin: script line 2: unknown command \"tapp\""},
        {{"--headless", "--script", unclosed.string()},
         "quorin: script line 2: the text starting at column 5 has no closing \"\n"},
    };
    for (auto& c : cases) {
        auto outcome = run(c.arguments);
        EXPECT_EQ(outcome.code, Program::kExitUsage) << c.errorStart;
        EXPECT_EQ(outcome.err.rfind(c.errorStart, 0), 0u) << outcome.err;
    }
}

TEST(Program, AWindowWithoutADisplayIsRefused) {
    ScopedEnvironment noX("DISPLAY", std::nullopt);
    ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    auto outcome = run({"--window"});
    EXPECT_EQ(outcome.code, Program::kExitUsage);
    EXPECT_EQ(outcome.err,
              "quorin: --window: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n");
}
