// The program run as a person runs it, against the demo gateway on loopback.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

#include "AppTestSupport.h"
#include "ChildProgram.h"
#include "DemoGateway.h"
#include "FakeGateway.h"
#include "render/Snapshot.h"
#include "web/ImageDiskCache.h"

namespace {

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        auto problem = demo.start();
        ASSERT_FALSE(problem) << *problem;
    }
    void TearDown() override { demo.stop(); }

    // quorin, headless, against the demo gateway, keeping its data in the test's folder. A
    // script plays on the manual clock (--manual-clock), so that animations take no real time,
    // unless the test asks for the real one.
    enum class ScriptClock { Manual, Real };
    ChildOutcome quorin(std::vector<std::string> arguments,
                        const std::filesystem::path& input = "/dev/null",
                        ScriptClock clock = ScriptClock::Manual) {
        std::vector<std::string> all{"--headless", "--gateway", demo.baseAddress(), "--data-dir",
                                     (folder.path() / "data").string()};
        bool scripted =
            std::find(arguments.begin(), arguments.end(), "--script") != arguments.end();
        if (scripted && clock == ScriptClock::Manual) all.push_back("--manual-clock");
        all.insert(all.end(), arguments.begin(), arguments.end());
        return runChild(QUORIN_PROGRAM, all, folder.path(), input);
    }

    TempFolder folder;
    DemoGateway demo;
};

}  // namespace

TEST_F(ProgramRun, TheTourSignsInWalksTheMenuAndLeavesSnapshots) {
    auto snapshots = folder.path() / "tour";
    auto outcome = quorin({"--script", QUORIN_SOURCE_DIR "/examples/tour.txt", "--snapshots",
                           snapshots.string(), "--verbose"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    // Each step's screen is printed; after the menu the tour books a desk up to its price, a
    // visit, and a meeting room for tomorrow, paid from the balance; then on site it opens a door
    // and reports a repair by scanning.
    EXPECT_NE(outcome.out.find(": type @textfieldUser \"13800000000\"\n[nav] 登录"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("[nav] 个人中心"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("[label] 总计:   ￥5200.00"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("[row] 租赁时间 | 2 小时"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("[alert] 成功 | 门已打开：Quorin 望京中心 正门 | [关闭]"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("[alert] 报修已提交（单号 R"), std::string::npos) << outcome.out;
    EXPECT_TRUE(std::filesystem::exists(snapshots / "18-door-opened.png"));
    for (const char* name :
         {"01-home.png", "02-login.png", "03-home-signed-in.png", "04-services.png",
          "05-headlines.png", "06-office-locations.png", "07-member-centre.png",
          "08-booking-form.png", "09-workplace-groups.png", "10-chosen-workplaces.png",
          "11-site-visit.png", "12-meeting-rooms.png", "13-meeting-room.png",
          "14-meeting-room-amounts.png", "15-meeting-order.png", "16-meeting-order-amounts.png",
          "17-meeting-room-booked.png", "19-repair-form.png"}) {
        auto picture = render::Snapshot::readPng(snapshots / name);
        ASSERT_TRUE(picture.ok()) << name << ": " << picture.error().describe();
        EXPECT_EQ(picture->pixelWidth(), 640) << name;
        EXPECT_EQ(picture->pixelHeight(), 1136) << name;
        // The navigation bar in the theme colour (236, 105, 65).
        auto bar = picture->pixelAtPoint({160, 10});
        EXPECT_NEAR(bar.red, 236, 3) << name;
        EXPECT_NEAR(bar.green, 105, 3) << name;
        EXPECT_NEAR(bar.blue, 65, 3) << name;
    }
}

TEST_F(ProgramRun, SnapshotsWithoutAFolderGoUnderTheTempFolderNotTheCurrentOne) {
    auto temp = folder.path() / "temp";
    std::filesystem::create_directories(temp);
    ScopedEnvironment tmpdir("TMPDIR", temp.string());
    auto script = folder.write("script.txt", "snapshot \"stray.png\"\n");
    auto outcome = quorin({"--script", script.string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(render::Snapshot::readPng(temp / "quorin-snapshots" / "stray.png").ok());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "stray.png"));
}

TEST_F(ProgramRun, TheAccountRoadChangesThePasswordAndPutsTheDemoBack) {
    auto snapshots = folder.path() / "account";
    auto outcome = quorin(
        {"--script", QUORIN_SOURCE_DIR "/examples/account.txt", "--snapshots", snapshots.string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    for (const char* name :
         {"account-01-settings.png", "account-02-profile.png", "account-03-change-phone.png",
          "account-04-change-password.png", "account-05-feedback.png", "account-06-about.png"}) {
        auto picture = render::Snapshot::readPng(snapshots / name);
        ASSERT_TRUE(picture.ok()) << name << ": " << picture.error().describe();
        EXPECT_EQ(picture->pixelWidth(), 640) << name;
    }
    // The road ends with the demo's password again: it still signs in.
    auto again = folder.write("again.txt",
                              "menu \"个人中心\"\ntap @loginButton\n"
                              "type @textfieldUser \"13800000000\"\n"
                              "type @textfieldPassword \"demo1234\"\ntap @buttonLogin\n"
                              "expect \"账号信息：演示会员\"\n");
    auto signedIn = quorin({"--script", again.string()});
    EXPECT_EQ(signedIn.code, 0) << signedIn.err;
}

TEST_F(ProgramRun, APhotoFolderThatIsNoFolderIsRefused) {
    auto outcome = quorin({"--photos", (folder.path() / "missing").string()});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find("--photos "), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(": no such folder"), std::string::npos) << outcome.err;
}

TEST_F(ProgramRun, AFailingCommandExitsWithOneAndShowsTheScreen) {
    auto script =
        folder.write("fails.txt", "menu \"Quorin服务\"\nexpect \"不存在的文字\"\nscreen\n");
    auto outcome = quorin({"--script", script.string()});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("script line 2: \"不存在的文字\" is not on the screen\n"
                               "[nav] Quorin服务 [left] <btn_menu_icon>\n"),
              std::string::npos)
        << outcome.err;
    EXPECT_TRUE(outcome.out.empty()) << "line 3 never ran: " << outcome.out;
}

// Played on the real clock, as a person's script plays.
TEST_F(ProgramRun, AScriptComesFromStandardInput) {
    auto input =
        folder.write("input.txt", "menu \"办公位置\"\nexpect-title \"办公位置\"\nscreen\n");
    auto outcome = quorin({"--script", "-"}, input, ScriptClock::Real);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out.rfind("[nav] 办公位置 [left] <btn_menu_icon> [right] 北京\n", 0), 0u)
        << outcome.out;
}

TEST_F(ProgramRun, OnTheManualClockAScriptsWaitTakesNoRealTime) {
    // Ten minutes of waiting on the real clock would outlast the test's time limit.
    auto script =
        folder.write("wait.txt", "wait 600\nmenu \"办公位置\"\nexpect-title \"办公位置\"\n");
    auto outcome = quorin({"--script", script.string()});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
}

TEST_F(ProgramRun, BadFlagsExitWithTwo) {
    auto outcome = runChild(QUORIN_PROGRAM, {"--screen", "tiny"}, folder.path());
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.err.rfind("quorin: --screen tiny: ", 0), 0u) << outcome.err;
}

// A file without end (or a pipe that never closes) must not grow the program: it stops one
// byte past the file's limit and says so.
TEST_F(ProgramRun, FilesWithoutEndExitWithTwoNamingTheLimit) {
    struct Case {
        std::vector<std::string> arguments;
        std::filesystem::path input;
        std::string error;
    };
    const Case cases[] = {
        {{"--settings", "/dev/zero"},
         "/dev/null",
         "quorin: settings: /dev/zero: is larger than its limit of 1 MiB\n"},
        {{"--script", "/dev/zero"},
         "/dev/null",
         "quorin: --script /dev/zero: is larger than its limit of 4 MiB\n"},
        {{"--script", "-"}, "/dev/zero", "quorin: --script -: is larger than its limit of 4 MiB\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        auto outcome = quorin(c.arguments, c.input);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.err, c.error);
    }
}

// With --data-dir the program reads and writes its data there and nowhere else: the default
// folders' user defaults are neither read (a broken file there would be logged and moved
// aside), nor written, nor cleaned.
TEST_F(ProgramRun, TheDataFolderAloneHoldsWhatTheProgramReadsAndWrites) {
    std::string broken = "{\"savedLanguage\": \"en\", cut short";
    std::vector<std::filesystem::path> defaults;
    for (const auto& home : {folder.path() / "xdg" / "quorin",
                             folder.path() / "home" / ".local" / "share" / "quorin"}) {
        std::filesystem::create_directories(home);
        std::ofstream(home / "UserDefaults.json") << broken;
        std::ofstream(home / "UserDefaults.json.tmp-2147483647-0") << "{";
        defaults.push_back(home);
    }
    ScopedEnvironment xdg("XDG_DATA_HOME", (folder.path() / "xdg").string());
    ScopedEnvironment home("HOME", (folder.path() / "home").string());
    auto script = folder.write("script.txt", "screen\n");
    auto outcome = quorin({"--script", script.string()});
    EXPECT_EQ(outcome.code, 0) << outcome.err;

    for (const auto& place : defaults) {
        SCOPED_TRACE(place);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(place))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"UserDefaults.json",
                                                   "UserDefaults.json.tmp-2147483647-0"}));
        std::ifstream in(place / "UserDefaults.json");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
        EXPECT_EQ(outcome.err.find(place.string()), std::string::npos) << outcome.err;
    }
    auto data = folder.path() / "data";
    std::ifstream saved(data / "UserDefaults.json");
    auto values = nlohmann::json::parse(saved, nullptr, false);
    EXPECT_EQ(values.value("savedLanguage", ""), "zh");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "home" / ".local" / "share" / "quorin" /
                                         "ImageCache"));
}

// The data folder holds the member's sign-in and, in its picture cache, what they looked at:
// a start makes it and its folders its user's alone, those an older version made open to
// others too, and bounds the pictures that version left, which it never removed.
TEST_F(ProgramRun, TheDataFolderIsItsUsersAloneAndItsPicturesAreSweptAtStart) {
    auto script = folder.write("script.txt", "screen\n");
    auto data = folder.path() / "data";
    ASSERT_EQ(quorin({"--script", script.string()}).code, 0);
    auto modeOf = [](const std::filesystem::path& path) {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(data / "ImageCache"), 0700u);

    // As an older version left it.
    web::ImageDiskCache cache(data / "ImageCache");
    auto leave = [&](const std::string& name, std::chrono::hours age) {
        auto file = cache.fileFor("http://older.example/" + name + ".jpg");
        std::ofstream(file, std::ios::binary) << std::string(4096, 'j');
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
        return file;
    };
    auto unused = leave("a-month-ago", std::chrono::hours(30 * 24));
    auto recent = leave("yesterday", std::chrono::hours(24));
    std::filesystem::permissions(data, std::filesystem::perms(0755));
    std::filesystem::permissions(data / "ImageCache", std::filesystem::perms(0755));

    auto outcome = quorin({"--script", script.string()});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(data / "ImageCache"), 0700u);
    EXPECT_FALSE(std::filesystem::exists(unused));
    EXPECT_TRUE(std::filesystem::exists(recent));
    EXPECT_NE(outcome.err.find("Image cache: removed 1 pictures unused too long"),
              std::string::npos)
        << outcome.err;
}

// Office locations

TEST_F(ProgramRun, TheLocationsRoadBrowsesTheSitesAndStartsABookingFromASitePage) {
    for (const char* screen : {"320x568", "414x896"}) {
        auto snapshots = folder.path() / (std::string("locations-") + screen);
        auto outcome =
            quorin({"--screen", screen, "--script", QUORIN_SOURCE_DIR "/examples/locations.txt",
                    "--snapshots", snapshots.string(), "--verbose"});
        ASSERT_EQ(outcome.code, 0) << screen << "\n" << outcome.err;
        EXPECT_NE(outcome.out.find("[pin] Quorin 静安寺"), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find("[nav] 会议室预订"), std::string::npos) << outcome.out;
        for (const char* name : {"01-locations-list.png", "03-locations-map.png",
                                 "05-site-page.png", "08-booking-started.png"}) {
            EXPECT_TRUE(render::Snapshot::readPng(snapshots / name).ok()) << screen << " " << name;
        }
    }
}

// Member centre and company members

TEST_F(ProgramRun, TheMemberCentreRoadAddsAndRemovesAMemberAndShowsAnOrdinaryMemberNoMenus) {
    for (const char* screen : {"320x568", "414x896"}) {
        auto snapshots = folder.path() / (std::string("membercentre-") + screen);
        auto outcome =
            quorin({"--screen", screen, "--script", QUORIN_SOURCE_DIR "/examples/membercentre.txt",
                    "--snapshots", snapshots.string()});
        ASSERT_EQ(outcome.code, 0) << screen << "\n" << outcome.err;
        for (const char* name :
             {"membercentre-02-signed-in.png", "membercentre-04-menu-open.png",
              "membercentre-07-member-card.png", "membercentre-09-members-ordinary.png"}) {
            EXPECT_TRUE(render::Snapshot::readPng(snapshots / name).ok()) << screen << " " << name;
        }
    }
}

// Community

// Scanning on site, end to end on the demo gateway: a door code opens the door, a desk's code
// starts a repair report that the gateway takes.
TEST_F(ProgramRun, TheCommunityRoadOpensADoorAndReportsARepairByScanning) {
    auto snapshots = folder.path() / "community";
    auto outcome = quorin({"--script", QUORIN_SOURCE_DIR "/examples/community.txt", "--snapshots",
                           snapshots.string(), "--verbose"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("[alert] 成功 | 门已打开：Quorin 望京中心 正门 | [关闭]"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("[alert] 报修已提交（单号 R"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("Scan Data:{\"pid\":\"P1101\",\"did\":\"3F-A01\",\"opr\":\"R\"}"),
              std::string::npos);
    for (const char* name : {"c01-headlines.png", "c02-headline-search.png",
                             "c03-search-results.png", "c04-headline-page.png", "c05-scanner.png",
                             "c06-door-opened.png", "c07-repair-form.png", "c08-repair-sent.png"}) {
        EXPECT_TRUE(std::filesystem::exists(snapshots / name)) << name;
    }
}

// Services marketplace

TEST_F(ProgramRun, TheMarketRoadNarrowsTheVendorsAndOpensTheirPages) {
    for (const char* screen : {"320x568", "414x896"}) {
        auto snapshots = folder.path() / (std::string("market-") + screen);
        auto outcome =
            quorin({"--screen", screen, "--script", QUORIN_SOURCE_DIR "/examples/market.txt",
                    "--snapshots", snapshots.string(), "--verbose"});
        ASSERT_EQ(outcome.code, 0) << screen << "\n" << outcome.err;
        EXPECT_NE(outcome.out.find("[nav] 服务商详情"), std::string::npos) << outcome.out;
        for (const char* name : {"01-market.png", "03-legal-in-shanghai.png",
                                 "06-vendor-page-without-link.png", "08-pay-amount.png"}) {
            EXPECT_TRUE(render::Snapshot::readPng(snapshots / name).ok()) << screen << " " << name;
        }
    }
}

// Outside input that cannot be read

// User defaults no reader takes (a number beyond a double, nesting too deep) cost their values,
// never the start: the program says in the log what it did and keeps the file aside.
TEST_F(ProgramRun, UserDefaultsThatCannotBeReadAreSetAsideAndTheProgramStarts) {
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"a number beyond a double", "{\"savedLanguage\": \"en\",\n \"n\": 1e999}",
         "a number too large for a double at line 2, column 7"},
        {"a negative one", "{\"n\": -1e999}", "a number too large for a double at line 1"},
        {"nesting too deep", "{\"n\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "lists and objects nest deeper than 64 at line 1"},
    };
    auto script = folder.write("script.txt", "screen\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = folder.path() / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        auto file = folder.write("data/UserDefaults.json", c.text);
        auto outcome = quorin({"--script", script.string()});
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_NE(outcome.err.find("user defaults: " + file.string() + ":"), std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find(c.logged), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("starting empty"), std::string::npos) << outcome.err;
        std::ifstream aside(data / "UserDefaults.json.bad");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.text);
    }
}

// A settings file no reader takes is refused like any other broken one: exit 2, naming the
// file and where in it.
TEST_F(ProgramRun, ASettingsFileThatCannotBeReadIsRefusedNamingWhere) {
    std::ifstream shipped(QUORIN_SOURCE_RESOURCES "/settings.json");
    std::string text(std::istreambuf_iterator<char>(shipped), {});
    ASSERT_EQ(text.front(), '{');
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    // The object opens the first level, so the 64th bracket is the first too deep.
    const Case cases[] = {
        {"a number beyond a double", "{\n \"n\": 1e999," + text.substr(1),
         "a number too large for a double at line 2, column 7 (byte 9)"},
        {"nesting too deep",
         "{\n \"n\": " + std::string(100000, '[') + std::string(100000, ']') + "," + text.substr(1),
         "lists and objects nest deeper than 64 at line 2, column 70 (byte 72)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = folder.write("settings.json", c.text);
        auto outcome = quorin({"--settings", file.string()});
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.err, "quorin: settings: " + file.string() + ":2: " + c.reason + "\n");
    }
}

// Anyone can print a code: one no reader takes is ignored, and the scanner reads on.
TEST_F(ProgramRun, AScannedCodeThatCannotBeReadIsIgnoredAndTheScannerReadsOn) {
    auto script = folder.write("scan.txt", R"(tap "btn_scan_icon"
type @textfieldUser "13800000000"
type @textfieldPassword "demo1234"
tap @buttonLogin
expect-not @buttonLogin
tap "btn_scan_icon"
expect-title "扫一扫"
scan "{\"pid\":1e999,\"did\":\"D01\",\"opr\":\"O_D\"}"
expect-title "扫一扫"
scan "{\"pid\":\"P1101\",\"did\":-1e999,\"opr\":\"O_D\"}"
expect-title "扫一扫"
scan "{\"pid\":\"P1101\",\"did\":\"\\ud800\",\"opr\":\"O_D\"}"
expect-title "扫一扫"
scan "{\"pid\":\"P1101\",\"did\":\"D01\",\"opr\":\"O_D\"}"
expect-title "扫码开门"
)");
    auto outcome = quorin({"--script", script.string()});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
}

// A gateway whose every answer holds a number beyond a double, or nests too deep, fails each
// request as unreadable: the program runs on, and the log says where the answers went wrong.
TEST_F(ProgramRun, GatewayAnswersThatCannotBeReadFailAndTheProgramRunsOn) {
    const std::pair<const char*, std::string> cases[] = {
        {"a number beyond a double", R"({"status":"Y","results":[{"n":1e999}]})"},
        {"nesting too deep", std::string(100000, '[') + std::string(100000, ']')},
    };
    auto script = folder.write("script.txt", "screen\n");
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        testsupport::FakeGateway hostile;
        hostile.onAnyOther([body = body](const testsupport::RecordedRequest&) {
            return testsupport::Reply::text(body, "application/json");
        });
        auto outcome = runChild(QUORIN_PROGRAM,
                                {"--headless", "--gateway", hostile.baseUrl(), "--data-dir",
                                 (folder.path() / "data").string(), "--script", script.string()},
                                folder.path());
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_GT(hostile.requestCount(), 0u);
        EXPECT_NE(outcome.err.find("The answer is not JSON: "), std::string::npos) << outcome.err;
    }
}
