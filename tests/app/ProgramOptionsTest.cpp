/*
 * Tests ProgramOptions::parse on argument lists without running the program. They cover the
 * defaults with no arguments, every flag in both the spaced "--flag value" and the "--flag=value"
 * form, the exact reason given for each refused list, the check that a gateway is a bare http
 * host, and whether usage() names every flag. parse returns a result: ok() tells whether parsing
 * succeeded, "->" reaches the options, and error().reason holds the message.
 */
#include <gtest/gtest.h>

#include "ProgramOptions.h"

// With no arguments the display is Automatic and the screen is the 320x568 phone; every optional
// setting is unset and every switch is off.
TEST(ProgramOptions, DefaultsToAnAutomaticWindowOnTheSmallPhone) {
    auto options = ProgramOptions::parse({});
    ASSERT_TRUE(options.ok());
    EXPECT_EQ(options->display, DisplayMode::Automatic);
    EXPECT_EQ(options->screen.width, 320);
    EXPECT_EQ(options->screen.height, 568);
    EXPECT_FALSE(options->script);
    EXPECT_FALSE(options->settingsFile);
    EXPECT_FALSE(options->gateway);
    EXPECT_FALSE(options->verbose);
    EXPECT_FALSE(options->help);
    EXPECT_FALSE(options->photos);
    EXPECT_FALSE(options->requestTimeout);
    EXPECT_FALSE(options->manualClock);
}

// The list mixes both forms ("--gateway=...", "--snapshots=shots" beside spaced pairs), so each
// form is read in one pass; "-" after --script stays as text.
TEST(ProgramOptions, ReadsEveryFlagInBothForms) {
    auto options = ProgramOptions::parse(
        {"--settings", "my.json", "--gateway=http://127.0.0.1:9", "--data-dir", "data", "--screen",
         "375x667", "--headless", "--script", "-", "--snapshots=shots", "--verbose", "--resources",
         "res", "--photos", "pictures", "--request-timeout", "2.5", "--manual-clock"});
    ASSERT_TRUE(options.ok()) << options.error().reason;
    EXPECT_EQ(options->settingsFile, std::filesystem::path("my.json"));
    EXPECT_EQ(options->gateway, "http://127.0.0.1:9");
    EXPECT_EQ(options->dataDirectory, std::filesystem::path("data"));
    EXPECT_EQ(options->screen.width, 375);
    EXPECT_EQ(options->screen.height, 667);
    EXPECT_EQ(options->display, DisplayMode::Headless);
    EXPECT_EQ(options->script, "-");
    EXPECT_EQ(options->snapshots, std::filesystem::path("shots"));
    EXPECT_TRUE(options->verbose);
    EXPECT_EQ(options->resources, std::filesystem::path("res"));
    EXPECT_EQ(options->photos, std::filesystem::path("pictures"));
    EXPECT_EQ(options->requestTimeout, 2.5);
    EXPECT_TRUE(options->manualClock);

    // These one-flag parses are read through "->" without checking ok(), so they rely on each list
    // being accepted.
    EXPECT_EQ(ProgramOptions::parse({"--window"})->display, DisplayMode::Window);
    EXPECT_TRUE(ProgramOptions::parse({"-h"})->help);
    EXPECT_TRUE(ProgramOptions::parse({"--help"})->help);
}

// A missing value counts whether the list ends, the next item is a flag, or "=" is empty. --screen
// wants two whole numbers from 100 to 4096, so "320", "0x568", a third part, "320.5" and "5000"
// are refused. -h and --help count as the same flag, and so do the spaced and "=" forms.
// --manual-clock needs both --script and --headless: either one alone fails, and --window does not
// stand in for --headless.
TEST(ProgramOptions, RefusesBadFlagsSayingWhy) {
    const std::string screenHint =
        ": expected WIDTHxHEIGHT in whole points, 100 to 4096 each (320x568)";
    const std::string timeoutHint = ": expected seconds from 0.1 to 60";
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown flag --frobnicate"},
        {{"-x"}, "unknown flag -x"},
        {{"tour.txt"}, "unexpected argument \"tour.txt\""},
        {{"--script"}, "--script needs a value"},
        {{"--script", "--verbose"}, "--script needs a value"},
        {{"--script="}, "--script needs a value"},
        {{"--screen", "320"}, "--screen 320" + screenHint},
        {{"--screen", "0x568"}, "--screen 0x568" + screenHint},
        {{"--screen", "320x568x2"}, "--screen 320x568x2" + screenHint},
        {{"--screen", "320.5x568"}, "--screen 320.5x568" + screenHint},
        {{"--screen", "5000x568"}, "--screen 5000x568" + screenHint},
        {{"--window", "--headless"}, "--window and --headless exclude each other"},
        {{"--verbose", "--verbose"}, "--verbose is given twice"},
        {{"-h", "--help"}, "--help is given twice"},
        {{"--script", "a", "--script=b"}, "--script is given twice"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--request-timeout", "0"}, "--request-timeout 0" + timeoutHint},
        {{"--request-timeout", "61"}, "--request-timeout 61" + timeoutHint},
        {{"--request-timeout", "3s"}, "--request-timeout 3s" + timeoutHint},
        {{"--request-timeout", "nan"}, "--request-timeout nan" + timeoutHint},
        {{"--manual-clock", "--headless"}, "--manual-clock needs --script and --headless"},
        {{"--manual-clock", "--script", "-"}, "--manual-clock needs --script and --headless"},
        {{"--manual-clock", "--window", "--script", "-"},
         "--manual-clock needs --script and --headless"},
    };
    // ASSERT_FALSE ends the loop at the first list that parses, so later cases go unchecked until
    // that one is refused again.
    for (auto& c : cases) {
        auto options = ProgramOptions::parse(c.arguments);
        ASSERT_FALSE(options.ok()) << c.reason;
        EXPECT_EQ(options.error().reason, c.reason);
    }
}

// The refused values have an ftp scheme, a path, no scheme, or a trailing slash; only the
// "--gateway <value>: " prefix of the reason is compared.
TEST(ProgramOptions, RefusesAGatewayThatIsNoHost) {
    for (const char* bad : {"ftp://127.0.0.1", "http://127.0.0.1:8080/entry", "127.0.0.1:8080",
                            "http://127.0.0.1/"}) {
        auto options = ProgramOptions::parse({"--gateway", bad});
        ASSERT_FALSE(options.ok()) << bad;
        EXPECT_EQ(options.error().reason.rfind(std::string("--gateway ") + bad + ": ", 0), 0u)
            << options.error().reason;
    }
}

// Only the presence of each long flag as a substring is checked, so "-h" and the wording around
// each flag are not tested.
TEST(ProgramOptions, UsageNamesEveryFlag) {
    std::string usage = ProgramOptions::usage();
    for (const char* flag : {"--settings", "--gateway", "--data-dir", "--resources", "--screen",
                             "--window", "--headless", "--script", "--snapshots", "--verbose",
                             "--help", "--photos", "--request-timeout", "--manual-clock"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}
