/*
 * Tests a key-value store that keeps string values in memory and writes them to UserDefaults.json,
 * a JSON object in a given folder, only when synchronize() is called. Each test builds a store on
 * a TemporaryFolder, changes it and synchronizes. It then reads the result back through a fresh
 * store or straight from disk with the helpers below. A damaged or oversized file must be logged,
 * renamed to UserDefaults.json.bad and replaced. The shared standard() store is pointed at a test
 * folder and set back to its earlier folder afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include "TestFolders.h"

#include "foundation/Files.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"

using foundation::UserDefaults;

namespace {

// Returns the file's text, or a marker string when Files::read yields nothing, so a comparison
// against a missing file fails with a readable value instead of throwing.
std::string contents(const std::filesystem::path& file) {
    auto text = foundation::Files::read(file, foundation::Files::kMiB);
    return text ? *text : "<unreadable>";
}

// Sorted so that comparing with a fixed vector does not depend on the order in which
// directory_iterator happens to yield entries.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(UserDefaultsTest, SynchronizedValuesSurviveARestart) {
    TemporaryFolder folder;
    auto directory = folder.path() / "data" / "quorin";  // made on first write
    {
        UserDefaults defaults(directory);
        // A store over a folder that does not exist yet simply reads as empty.
        EXPECT_EQ(defaults.stringForKey("savedLanguage"), std::nullopt);
        defaults.setString("savedLanguage", "zh");
        defaults.setString("name", "静安寺店");
        defaults.setString("gone", "soon");
        // Removing a key that was set drops it. Removing one that was never set must do nothing,
        // not fail.
        defaults.remove("gone");
        defaults.remove("never there");
        EXPECT_EQ(defaults.stringForKey("savedLanguage"), "zh");
        // Only this call writes. The scope closes right after it, so the reload below goes through
        // a separate object that has only the file to go on.
        ASSERT_TRUE(defaults.synchronize().ok());
    }
    UserDefaults reloaded(directory);
    EXPECT_EQ(reloaded.stringForKey("savedLanguage"), "zh");
    EXPECT_EQ(reloaded.stringForKey("name"), "静安寺店");
    // The removed key stays absent after the round trip, so remove() reached the file too.
    EXPECT_EQ(reloaded.stringForKey("gone"), std::nullopt);
    // The write went through a temporary file that is gone now.
    EXPECT_EQ(namesIn(directory), std::vector<std::string>{"UserDefaults.json"});
}

TEST(UserDefaultsTest, ChangesReachTheFileOnlyWhenSynchronized) {
    TemporaryFolder folder;
    UserDefaults defaults(folder.path());
    defaults.setString("a", "1");
    ASSERT_TRUE(defaults.synchronize().ok());
    defaults.setString("a", "2");
    defaults.setString("b", "3");
    // A second store loads the file as it stands, so it sees the synchronized a=1 but neither the
    // later a=2 nor b.
    UserDefaults other(folder.path());
    EXPECT_EQ(other.stringForKey("a"), "1");
    EXPECT_EQ(other.stringForKey("b"), std::nullopt);
}

TEST(UserDefaultsTest, ValuesOfOtherKindsAreKept) {
    TemporaryFolder folder;
    folder.write("UserDefaults.json", R"({"count": 3, "list": [1, "x"], "text": "t"})");
    UserDefaults defaults(folder.path());
    // A number is not a string, so stringForKey reports it as absent, yet the number must still
    // survive the rewrite.
    EXPECT_EQ(defaults.stringForKey("count"), std::nullopt);
    EXPECT_EQ(defaults.stringForKey("text"), "t");
    defaults.setString("added", "y");
    ASSERT_TRUE(defaults.synchronize().ok());
    auto saved = nlohmann::json::parse(contents(defaults.file()));
    // The saved object must hold the untouched number and list next to the added string. Equality
    // of nlohmann::json objects compares keys and values, not their order in the file.
    EXPECT_EQ(saved,
              (nlohmann::json{{"count", 3}, {"list", {1, "x"}}, {"text", "t"}, {"added", "y"}}));
}

// Whatever the file holds, loading it neither throws nor quotes it: the program starts empty,
// says so in the log and keeps the file for a person to look at.
TEST(UserDefaultsTest, AnUnreadableFileIsMovedAsideNotOverwritten) {
    using namespace std::string_literals;
    // Each case is unreadable in its own way: an unclosed object, a top-level array, numbers out
    // of double range, nesting 100000 levels deep, the byte 0xFF that UTF-8 never uses, a lone
    // surrogate escape, and an embedded NUL that the s suffix keeps inside the string.
    const std::string cases[] = {
        "{\"savedLanguage\": \"zh\"",
        "[\"not an object\"]",
        "{\"savedLanguage\": \"zh\", \"n\": 1e999, \"SECRET\": 1}",
        "{\"savedLanguage\": \"zh\", \"n\": -1e999}",
        "{\"savedLanguage\": " + std::string(100000, '[') + "\"SECRET\"" +
            std::string(100000, ']') + "}",
        "{\"savedLanguage\": \"zh\xFFSECRET\"}",
        "{\"savedLanguage\": \"\\ud800SECRET\"}",
        "{\"savedLanguage\": \"zh\0SECRET\"}"s,
    };
    for (const std::string& broken : cases) {
        // Only the first 40 characters go into the trace, so the deeply nested case does not flood
        // the output.
        SCOPED_TRACE(broken.substr(0, 40));
        TemporaryFolder folder;
        auto file = folder.write("UserDefaults.json", broken);
        auto capture = foundation::Log::capture();
        UserDefaults defaults(folder.path());
        // The log line must start with the file's path followed by a colon.
        EXPECT_TRUE(capture.contains(file.string() + ":"))
            << ::testing::PrintToString(capture.lines());
        EXPECT_TRUE(capture.contains("starting empty"))
            << ::testing::PrintToString(capture.lines());
        // The marker planted in several cases shows that no part of the file's body reached the
        // log.
        EXPECT_FALSE(capture.contains("SECRET")) << ::testing::PrintToString(capture.lines());
        EXPECT_EQ(defaults.stringForKey("savedLanguage"), std::nullopt);
        defaults.setString("savedLanguage", "en");
        ASSERT_TRUE(defaults.synchronize().ok());
        // After synchronize, the broken text sits byte for byte in UserDefaults.json.bad, while
        // the new value went to the main file, as the reload below shows.
        EXPECT_EQ(contents(folder.path() / "UserDefaults.json.bad"), broken);
        EXPECT_EQ(UserDefaults(folder.path()).stringForKey("savedLanguage"), "en");
    }
}

TEST(UserDefaultsTest, AFileOverItsLimitIsNotReadAndIsMovedAsideNotOverwritten) {
    TemporaryFolder folder;
    // kMaxFileBytes characters of value plus the JSON around them, so the file is a few bytes over
    // the limit.
    std::string large =
        "{\"savedLanguage\": \"" + std::string(UserDefaults::kMaxFileBytes, 'z') + "\"}";
    auto file = folder.write("UserDefaults.json", large);
    auto capture = foundation::Log::capture();
    UserDefaults defaults(folder.path());
    EXPECT_TRUE(capture.contains(file.string() + ": is larger than its limit of 1 MiB"))
        << ::testing::PrintToString(capture.lines());
    // An oversized file is refused without parsing, so not even its leading key is read.
    EXPECT_EQ(defaults.stringForKey("savedLanguage"), std::nullopt);
    defaults.setString("savedLanguage", "en");
    ASSERT_TRUE(defaults.synchronize().ok());
    // Kept whole for a person to look at.
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "UserDefaults.json.bad"), large.size());
}

TEST(UserDefaultsTest, AWriteCutShortByACrashIsCleanedUpWhenTheFolderIsLoaded) {
    TemporaryFolder folder;
    folder.write("UserDefaults.json", R"({"savedLanguage": "zh"})");
    // What a crash between writing the temporary file and renaming it leaves behind.
    auto leftOver = folder.write("UserDefaults.json.tmp-" + std::to_string(INT_MAX) + "-3",
                                 R"({"savedLanguage": "e)");
    // standard() is one object for the whole test program, so its folder is remembered here and
    // set back below.
    auto& standard = UserDefaults::standard();
    auto previous = standard.directory();
    // Pointing the store at the folder loads it. The leftover temporary file must already be gone
    // at this point, before any synchronize.
    standard.setDirectory(folder.path());
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"UserDefaults.json"});
    // The real file's value is loaded, not the half-written one in the leftover.
    EXPECT_EQ(standard.stringForKey("savedLanguage"), "zh");
    standard.setDirectory(previous);
    EXPECT_FALSE(std::filesystem::exists(leftOver));
}

TEST(UserDefaultsTest, AFailedWriteIsReportedWithTheFile) {
    TemporaryFolder folder;
    folder.write("blocker", "a file where a folder should be");
    // The path runs through a regular file, so the folder cannot be made. synchronize must fail
    // and name that path in error().file.
    UserDefaults defaults(folder.path() / "blocker" / "quorin");
    defaults.setString("a", "1");
    auto result = defaults.synchronize();
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().file.find("blocker"), std::string::npos);
    EXPECT_EQ(defaults.stringForKey("a"), "1");  // still held

    // A text that is not UTF-8 cannot be stored as JSON: reported, not written half.
    defaults.setDirectory(folder.path());
    // 0xC3 opens a two-byte UTF-8 sequence that never ends, so the value cannot be written as
    // JSON.
    defaults.setString("bad", "\xC3");
    EXPECT_FALSE(defaults.synchronize().ok());
    // The failed write must leave no file at all, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(defaults.file()));
}

TEST(UserDefaultsTest, StandardCanBePointedAtAnotherFolder) {
    TemporaryFolder folder;
    auto& standard = UserDefaults::standard();
    auto previous = standard.directory();
    standard.setDirectory(folder.path());
    standard.setString("savedLanguage", "zh");
    ASSERT_TRUE(standard.synchronize().ok());
    EXPECT_EQ(UserDefaults(folder.path()).stringForKey("savedLanguage"), "zh");
    EXPECT_EQ(&UserDefaults::standard(), &standard);
    standard.setDirectory(previous);
}

TEST(UserDefaultsTest, DefaultDirectoryIsTheProgramsFolderUnderTheDataHome) {
    {
        ScopedEnvironment data("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(UserDefaults::defaultDirectory("quorin"), "/xdg/data/quorin");
        EXPECT_EQ(UserDefaults::defaultDirectory("other-app"), "/xdg/data/other-app");
    }
    ScopedEnvironment home("HOME", "/home/member");
    // A relative path, an empty value and an unset variable (nullptr) all fall back to
    // $HOME/.local/share, as the XDG base directory rules have it.
    for (const char* xdg : {"relative/data", "", static_cast<const char*>(nullptr)}) {
        ScopedEnvironment data("XDG_DATA_HOME", xdg);
        EXPECT_EQ(UserDefaults::defaultDirectory("quorin"), "/home/member/.local/share/quorin");
    }
}

TEST(UserDefaultsTest, WithoutAFolderValuesStayInMemoryAndWritingIsRefused) {
    TemporaryFolder folder;
    auto previous = std::filesystem::current_path();
    // The working folder is switched to an empty temporary one, so any file written relative to an
    // empty path would show up in the check below.
    std::filesystem::current_path(folder.path());
    // An empty path stands for no folder: values live in memory only.
    UserDefaults defaults{std::filesystem::path()};
    defaults.setString("savedLanguage", "zh");
    EXPECT_EQ(defaults.stringForKey("savedLanguage"), "zh");
    auto written = defaults.synchronize();
    EXPECT_FALSE(written.ok());
    if (!written.ok()) {
        // The refusal's reason must point the caller to setDirectory.
        EXPECT_NE(written.error().reason.find("setDirectory"), std::string::npos)
            << written.error().reason;
    }
    // Nothing lands in the working folder.
    EXPECT_TRUE(namesIn(folder.path()).empty());
    // The working folder is global to the process, so it is put back for later tests.
    std::filesystem::current_path(previous);
}
