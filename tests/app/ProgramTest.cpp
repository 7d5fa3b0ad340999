/*
 * Runs Program::run on a whole command line, with string streams standing in for the console, and
 * checks the exit code and the exact or leading text of what lands on each stream. The Outcome and
 * run helpers in the anonymous namespace carry those three results back to each test. The tests
 * cover help, an unknown flag, files and folders that cannot be used, the rule against an
 * unencrypted gateway beyond this machine, and a window asked for with no display. Where a start
 * would otherwise reach out, a script it cannot play stops it with a usage error first.
 */
#include <sstream>

#include "AppTestSupport.h"
#include "Program.h"
#include "ProgramOptions.h"
#include "foundation/Log.h"

namespace {

// The three results of one run, compared in place of the process's real streams.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Each call gets fresh streams, so nothing written by one case shows up in the next.
Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    int code = Program::run(arguments, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

// Comparing against ProgramOptions::usage() itself, rather than a copy of its text, keeps this
// test valid when the usage wording changes.
TEST(Program, HelpPrintsTheUsage) {
    auto outcome = run({"--help"});
    EXPECT_EQ(outcome.code, Program::kExitOk);
    EXPECT_EQ(outcome.out, ProgramOptions::usage());
    EXPECT_TRUE(outcome.err.empty());
}

// The whole error text is matched, trailing newline included, and nothing may reach the normal
// output.
TEST(Program, ABadFlagExitsWithTwoAndSaysWhy) {
    auto outcome = run({"--bogus"});
    EXPECT_EQ(outcome.code, Program::kExitUsage);
    EXPECT_EQ(outcome.err, "quorin: unknown flag --bogus (see quorin --help)\n");
    EXPECT_TRUE(outcome.out.empty());
}

// Only the start of each error is compared, because some messages go on with detail of their own
// (a parse error, a system reason); those expectations end without a newline.
TEST(Program, FilesThatCannotBeUsedExitWithTwoAndNameThem) {
    TempFolder folder;
    // The text stops right after a key and its colon, so it cannot parse as JSON.
    auto notJson = folder.write("settings.json", "{\"gateway_host\": ");
    auto aFile = folder.write("file", "x");
    auto unknownCommand = folder.write("unknown.txt", "screen\ntapp \"登录\"\n");
    // In `tap "…` the quote is the fifth character (t, a, p, space, quote), hence column 5 in the
    // expected message.
    auto unclosed = folder.write("unclosed.txt", "# a tour\ntap \"登录\n");
    auto missing = (folder.path() / "missing.txt").string();
    // A file claiming 300 MB is refused by its size, without a read.
    auto huge = folder.write("huge.json", "{}");
    // 300u << 20 is 300 × 1,048,576 = 314,572,800 bytes, far past the 1 MiB settings limit.
    std::filesystem::resize_file(huge, 300u << 20);
    struct Case {
        std::vector<std::string> arguments;
        std::string errorStart;
    };
    // /dev/zero never ends, so only a read capped at the limit can refuse it; settings stop at 1
    // MiB and scripts at 4 MiB, as the two /dev/zero cases show.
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
        // Streaming the expected start names the failing case in the report.
        EXPECT_EQ(outcome.code, Program::kExitUsage) << c.errorStart;
        // rfind with position 0 can only match at the very start, so it yields 0 exactly when the
        // error begins with the expected text.
        EXPECT_EQ(outcome.err.rfind(c.errorStart, 0), 0u) << outcome.err;
    }
}

// A gateway beyond this machine over plain http would get the sign-in and every token
// unencrypted: refused at start naming the address, unless the settings say so by their own
// key, which is then warned of at every start. (Each start here stops at a script it cannot
// play, before anything goes out.)
TEST(Program, AClearTextGatewayBeyondThisMachineIsRefusedUnlessTheSettingsAllowIt) {
    TempFolder folder;
    // Working from the shipped settings means each variant differs from the real file only in the
    // keys set below.
    std::ifstream shipped(QUORIN_SOURCE_RESOURCES "/settings.json");
    auto values = nlohmann::json::parse(shipped);
    // Each call changes a copy of the parsed values, so one case's changes never reach the next;
    // with allow false the key is left out rather than written as false.
    auto settingsWith = [&](const std::string& name, const std::string& host, bool allow) {
        auto changed = values;
        changed["gateway_host"] = host;
        if (allow) changed["allow_clear_text_gateway"] = true;
        return folder.write(name, changed.dump()).string();
    };
    auto script = folder.write("unknown.txt", "tapp \"登录\"\n").string();
    // Kept apart from the expected warning so any warning at all can be spotted in the log, not
    // only the exact expected one.
    const std::string warning = "is reached unencrypted, as \"allow_clear_text_gateway\" allows";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string refusal;  // empty: only the script is refused
        std::string warned;   // empty: no warning
    };
    const Case cases[] = {
        {"the flag names a host beyond",
         {"--gateway", "http://gateway.example.com:8080"},
         "\"gateway_host\" \"http://gateway.example.com:8080\" would carry the sign-in",
         ""},
        {"the file names one",
         {"--settings", settingsWith("beyond.json", "http://10.1.2.3", false)},
         "\"gateway_host\" \"http://10.1.2.3\" would carry the sign-in",
         ""},
        {"the file allows it",
         {"--settings", settingsWith("allowed.json", "http://10.1.2.3", true)},
         "",
         "warning: settings: the gateway http://10.1.2.3 " + warning},
        {"loopback", {"--gateway", "http://127.0.0.1:9"}, "", ""},
        {"encrypted", {"--gateway", "https://gateway.example.com"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's own flags go between the data folder and the script, so the script is always
        // the last thing on the line.
        std::vector<std::string> arguments = {"--headless", "--data-dir",
                                              (folder.path() / "data").string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.insert(arguments.end(), {"--script", script});
        // A fresh capture per case keeps one start's log lines out of the next case's check.
        auto log = foundation::Log::capture();
        auto outcome = run(arguments);
        // A refusal and an unplayable script both exit with the usage code, so only the error text
        // tells them apart.
        EXPECT_EQ(outcome.code, Program::kExitUsage);
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome.err.rfind("quorin: script line 1: unknown command \"tapp\"", 0), 0u)
                << outcome.err;
        } else {
            EXPECT_EQ(outcome.err.rfind("quorin: settings: ", 0), 0u) << outcome.err;
            EXPECT_NE(outcome.err.find(c.refusal), std::string::npos) << outcome.err;
        }
        // Scanning every line checks that cases which expect no warning really log none.
        bool warned = false;
        for (const auto& line : log.lines())
            warned = warned || line.find(warning) != std::string::npos;
        EXPECT_EQ(warned, !c.warned.empty());
        if (!c.warned.empty()) {
            EXPECT_TRUE(log.contains(c.warned));
        }
    }
}

TEST(Program, AWindowWithoutADisplayIsRefused) {
    // Both display variables are unset, so neither an X nor a Wayland display can be found.
    ScopedEnvironment noX("DISPLAY", std::nullopt);
    ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    auto outcome = run({"--window"});
    EXPECT_EQ(outcome.code, Program::kExitUsage);
    EXPECT_EQ(outcome.err,
              "quorin: --window: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n");
}
