/*
 * Drives the sample application through scripts and checks what each command does and how it
 * fails. The ScriptTest fixture supplies run, which returns a failure or nothing, and runOk. It
 * also supplies options() for the runner's settings, the journal of application events, the
 * driver, the captured output out and the list of snapshots. Tests in a fixture share one
 * application, so a case can leave state behind, such as an open screen, an alert or the
 * background state, that the next case sees. Scripts are checked as a whole before anything runs,
 * then run line by line, and the first failing line ends the script.
 */
#include <unistd.h>

#include "DriverTestApp.h"
#include "foundation/Log.h"
#include "ui/TextView.h"

namespace {

// rfind with a start position of 0 can only match at the front, so this is true only when text
// begins with prefix; an empty prefix always matches.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

TEST_F(ScriptTest, TapReachesButtonsByTextNameAndPointAndLabelsWithATapRecogniser) {
    // Each sign-in tap is followed by back, so the next way of tapping starts again from the home
    // screen titled "首页".
    runOk(
        "tap \"登录\"\n"
        "expect-title \"登录\"\n"
        "back\n"
        "expect-title \"首页\"\n"
        "tap @buttonLogin\n"
        "expect-title \"登录\"\n"
        "back\n"
        "tap 85 124\n"  // the middle of the sign-in button
        "expect-title \"登录\"\n"
        "back\n"
        "tap \"更多\"\n"
        "expect \"更多已点\"\n");
}

// The second tap on "登录" reaches the sign-in button, not the bar title, and signs in with the two
// fields just filled.
TEST_F(ScriptTest, TapTakesTheNavigationBarsButtonsButNotItsTitle) {
    // On the sign-in screen "登录" is both the bar's title and a button: the button is meant.
    runOk(
        "tap \"登录\"\n"
        "type @textfieldUser \"1\"\n"
        "type @textfieldPassword \"2\"\n"
        "tap \"登录\"\n"
        "expect \"你好 1\"\n"
        "tap \"首页\"\n"  // the back button shows the title below
        "expect-title \"首页\"\n");
}

TEST_F(ScriptTest, TypeGoesThroughTheFieldsDelegateAndReturnSignsIn) {
    // The user field keeps only 11 of the 15 characters typed, so "13800000000" shows and
    // "138000000001" does not. The eight password characters show as eight dots. return then signs
    // in with the kept text.
    runOk(
        "tap \"登录\"\n"
        "type @textfieldUser \"138000000001234\"\n"
        "type \"密码\" \"demo1234\"\n"
        "expect \"13800000000\"\n"
        "expect-not \"138000000001\"\n"
        "expect \"••••••••\"\n"
        "expect-not \"demo1234\"\n"
        "return\n"
        "expect \"你好 13800000000\"\n");
    EXPECT_TRUE(journal->has("signIn 13800000000 demo1234"));
    // The field lines read "[field] placeholder: text", and the secure field shows dots here too.
    std::string screen = driver->screenAsText();
    EXPECT_NE(screen.find("[field] 账号: 13800000000\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[field] 密码: ••••••••\n"), std::string::npos) << screen;
}

TEST_F(ScriptTest, ClearEmptiesAFieldAndTypeAndReturnReachATextView) {
    // clear empties the field before the second type, so the old digits must be gone rather than
    // followed by new ones.
    runOk(
        "tap \"登录\"\n"
        "type @textfieldUser \"138\"\n"
        "clear @textfieldUser\n"
        "type @textfieldUser \"139\"\n"
        "expect \"139\"\n"
        "expect-not \"138\"\n");
    // Above the keyboard the field being edited shows.
    auto note = std::make_shared<ui::TextView>(ui::Rect(20, 200, 200, 80));
    note->setName("note");
    driver->topScreen()->view()->addSubview(note);
    // return in a text view starts a new line instead of signing in; the screen text shows the two
    // lines joined by a blank.
    runOk(
        "type @note \"第一行\"\n"
        "return\n"
        "type @note \"第二行\"\n"
        "expect \"第一行 第二行\"\n");
    // The view's own text keeps the newline that the screen text showed as a blank.
    EXPECT_EQ(note->text(), "第一行\n第二行");
    runOk("clear @note\nexpect-not \"第一行\"\n");
    EXPECT_EQ(note->text(), "");
    // back returns to the home screen, where labelStatus is a Label, and clear accepts only views
    // that take typed text.
    auto failure = run("back\nclear @labelStatus");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "\"labelStatus\" is a Label");
}

TEST_F(ScriptTest, MenuOpensTheSideMenuAndChoosesARow) {
    // menu opens the side menu and taps the row, so the title changes. Going back through the menu
    // restores the home screen for the tests that follow.
    runOk(
        "menu \"列表\"\n"
        "expect-title \"列表\"\n"
        "expect \"静安中心\"\n"
        "tap \"静安中心\"\n"  // any text of a row taps the row
        "menu \"首页\"\n"
        "expect-title \"首页\"\n"
        "expect @buttonLogin\n");
}

TEST_F(ScriptTest, SwipeDragsOnAViewOrTheScreen) {
    // The side and the direction both change the status label. On the list, one swipe up scrolls
    // "上海" away, and it takes two bare swipe downs, done on the screen, to bring it back.
    runOk(
        "swipe right @swipeArea\n"
        "expect \"就绪\"\n"
        "swipe left @swipeArea\n"
        "expect \"左滑\"\n"
        "menu \"列表\"\n"
        "swipe up @tableSites\n"
        "expect-not \"上海\"\n"
        "swipe down\n"
        "swipe down\n"
        "expect \"上海\"\n");
}

TEST_F(ScriptTest, WaitLetsTheClockRun) {
    // The delayed change appears two seconds after the tap: after 1.5 s it is absent, and after
    // 0.5 s more, 2.0 s in all, it shows.
    runOk(
        "tap \"稍后\"\n"
        "wait 1.5\n"
        "expect-not \"两秒后\"\n"
        "wait 0.5\n"
        "expect \"两秒后\"\n");
}

TEST_F(ScriptTest, WaitUsesTheWaitGivenInTheOptions) {
    std::vector<double> waited;
    auto runnerOptions = options();
    // Replacing wait hands each wait's seconds to the caller in script order, zero included. The
    // test lambda does not move the clock.
    runnerOptions.wait = [&waited](double seconds) { waited.push_back(seconds); };
    auto failure = run("wait 3\nwait 0\n", runnerOptions);
    EXPECT_FALSE(failure);
    EXPECT_EQ(waited, (std::vector<double>{3, 0}));
}

TEST_F(ScriptTest, AlertsAreSeenFirstAndAnsweredByTheirButtons) {
    // With the alert up, a bare expect-alert passes, and expect-alert with a text passes when the
    // text appears in the alert's title or message. Plain expect also sees the alert's message and
    // its buttons.
    runOk(
        "tap \"提示\"\n"
        "expect-alert\n"
        "expect-alert \"退出\"\n"
        "expect-alert \"提示\"\n"
        "expect \"确定要退出吗\"\n"
        "expect \"取消\"\n");
    EXPECT_NE(driver->screenAsText().find("[alert] 提示 | 确定要退出吗 | [取消] [确定]\n"),
              std::string::npos)
        << driver->screenAsText();

    // The alert stays shown between runs, so a tap on the home screen's button below it is refused
    // as covered.
    auto covered = run("tap \"登录\"");
    ASSERT_TRUE(covered);
    EXPECT_NE(covered->reason.find("is covered by"), std::string::npos) << covered->reason;

    // The reason names the alert's title and message, so a wrong guess can be corrected from the
    // message alone.
    auto wrongText = run("expect-alert \"登录\"");
    ASSERT_TRUE(wrongText);
    EXPECT_EQ(wrongText->reason, "the alert (\"提示\", \"确定要退出吗\") does not show \"登录\"");

    // Tapping an alert button answers it; afterwards the message is gone and the result shows.
    runOk("tap \"确定\"\nexpect \"已退出\"\nexpect-not \"确定要退出吗\"\n");
}

TEST_F(ScriptTest, CommandsFailWithAReason) {
    struct Case {
        std::string script;
        int line;
        std::string reason;
    };
    // The cases run in order on one application, and the "foreground" case appears twice: once
    // before the background case and once after the loop has brought the application back.
    const Case cases[] = {
        {"tap \"禁用\"", 1, "\"禁用\" is shown only by a disabled button"},
        {"tap \"欢迎\"", 1, "\"欢迎\" is shown only by a label that takes no taps"},
        {"tap \"没有\"", 1, "nothing visible shows \"没有\""},
        {"tap @buttonHidden", 1, "the view named \"buttonHidden\" is hidden"},
        {"tap @nothing", 1, "no view named \"nothing\" is on screen"},
        {"tap 400 10", 1, "the point 400 10 is outside the screen (320 x 568)"},
        {"screen\ntype @labelStatus \"x\"", 2, "\"labelStatus\" is a Label"},
        {"type \"邮箱\" \"x\"", 1, "no visible field has the placeholder \"邮箱\""},
        {"return", 1, "no field has the keyboard"},
        {"back", 1, "there is no back button"},
        {"swipe left @nothing", 1, "no view named \"nothing\" is on screen"},
        {"expect \"再见\"", 1, "\"再见\" is not on the screen"},
        {"expect-not \"欢\"", 1, "\"欢\" is on the screen (in \"欢迎\")"},
        {"expect-not \"欢迎\"", 1, "\"欢迎\" is on the screen"},
        {"expect @buttonHidden", 1, "the view named \"buttonHidden\" is hidden"},
        {"expect-not @labelStatus", 1, "@labelStatus is on the screen"},
        {"expect-title \"列表\"", 1, "the title is \"首页\", not \"列表\""},
        {"expect-alert", 1, "no alert is shown"},
        {"expect-alert \"提示\"", 1, "no alert is shown"},
        {"foreground", 1, "the application is not in the background"},
        {"background\nbackground", 2, "the application is not active in the foreground"},
        {"foreground", 1, "the application is not in the background"},
        {"open-url \"http://elsewhere/\"", 1,
         "the application did not take the URL \"http://elsewhere/\""},
        // Rows that slide open.
        {"swipe-row \"没有\"", 1, "no visible row shows \"没有\" (no rows are shown)"},
        // What is remembered.
        {"remember shown @nothing", 1, "no view named \"nothing\" is on screen"},
        {"remember shown @swipeArea", 1, "@swipeArea shows no text to remember"},
    };
    for (auto& c : cases) {
        auto failure = run(c.script);
        ASSERT_TRUE(failure) << c.script;
        EXPECT_EQ(failure->line, c.line) << c.script;
        EXPECT_EQ(failure->reason, c.reason) << c.script;
        // message() puts "script line N: " before the reason, with the line of the command that
        // failed.
        EXPECT_EQ(failure->message(), "script line " + std::to_string(c.line) + ": " + c.reason);
        // The application is left in the background after that case, so it is brought back before
        // the next case runs against the home screen.
        if (c.script == "background\nbackground") runOk("foreground");
    }
}

TEST_F(ScriptTest, AFailureCarriesTheScreenAndEndsTheScript) {
    // The first line fails, so the second line, a tap that would change the title, never runs.
    auto failure = run("tap \"没有\"\ntap \"登录\"\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), "script line 1: nothing visible shows \"没有\"");
    // The failure captures the screen as text at the moment of failure; it starts with the
    // navigation bar line.
    EXPECT_EQ(failure->screen, driver->screenAsText());
    EXPECT_TRUE(startsWith(failure->screen, "[nav] 首页 [left] 菜单\n")) << failure->screen;
    EXPECT_EQ(driver->title(), "首页");  // line 2 never ran
}

TEST_F(ScriptTest, MenuNamesTheRowsWhenTheRowIsMissing) {
    // When the row is missing, the reason lists the rows the menu does show, in their order.
    auto failure = run("menu \"设置\"");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason,
              "no visible row shows \"设置\" (the rows shown: \"首页\", \"列表\")");

    // The menu is still open after the failed run, and tapping its row closes it again.
    runOk("tap \"首页\"\nexpect-title \"首页\"\n");  // the menu row closes the menu again
    runOk("tap \"登录\"");
    // The sign-in screen's bar has a back button rather than a left button, so the side menu
    // cannot be opened from it.
    auto noMenu = run("menu \"列表\"");
    ASSERT_TRUE(noMenu);
    EXPECT_EQ(noMenu->reason,
              "cannot open the side menu: the navigation bar of \"登录\" has no "
              "button on its left");
}

TEST_F(ScriptTest, CheckRefusesAScriptBeforeAnythingRuns) {
    struct Case {
        std::string script;
        int line;
        std::string reason;
    };
    // The cases cover missing arguments, extra arguments and wrong argument kinds. A $name counts
    // as a text only when an earlier line remembers it, and then it still has to fit the command:
    // two of them do not fit tap.
    const Case cases[] = {
        {"tap", 1, "tap takes \"TEXT\", @name or X Y"},
        {"tap 1", 1, "tap takes \"TEXT\", @name or X Y"},
        {"tap x y", 1, "tap takes \"TEXT\", @name or X Y"},
        {"tap 1 2 3", 1, "tap takes \"TEXT\", @name or X Y"},
        {"tap \"a\" \"b\"", 1, "tap takes \"TEXT\", @name or X Y"},
        {"type @a", 1, "type takes @name \"TEXT\" or \"PLACEHOLDER\" \"TEXT\""},
        {"type @a @b", 1, "type takes @name \"TEXT\" or \"PLACEHOLDER\" \"TEXT\""},
        {"clear \"a\"", 1, "clear takes @name"},
        {"return now", 1, "return takes no arguments"},
        {"back \"x\"", 1, "back takes no arguments"},
        {"menu", 1, "menu takes \"ROW\""},
        {"swipe sideways", 1, "swipe takes left, right, up or down and optionally an @name"},
        {"swipe left \"x\"", 1, "swipe takes left, right, up or down and optionally an @name"},
        {"swipe", 1, "swipe takes left, right, up or down and optionally an @name"},
        {"wait", 1, "wait takes a number of seconds (0 or more)"},
        {"wait -1", 1, "wait takes a number of seconds (0 or more)"},
        {"wait soon", 1, "wait takes a number of seconds (0 or more)"},
        {"wait inf", 1, "wait takes a number of seconds (0 or more)"},
        {"wait 1s", 1, "wait takes a number of seconds (0 or more)"},
        {"expect", 1, "expect takes \"TEXT\" or @name"},
        {"expect-not 3", 1, "expect-not takes \"TEXT\" or @name"},
        {"expect-title @x", 1, "expect-title takes \"TEXT\""},
        {"expect-alert @x", 1, "expect-alert takes nothing or \"TEXT\""},
        {"screen all", 1, "screen takes no arguments"},
        {"snapshot", 1, "snapshot takes \"FILE.png\""},
        {"snapshot \"a.jpg\"", 1, "a snapshot is a PNG file: its name must end in .png"},
        {"foreground 1", 1, "foreground takes no arguments"},
        {"open-url \"\"", 1, "open-url takes \"URL\""},
        {"screen\ntap \"登录\"\nwait", 3, "wait takes a number of seconds (0 or more)"},
        // Rows that slide open.
        {"swipe-row", 1, "swipe-row takes \"ROW\" and optionally left or right"},
        {"swipe-row @tableSites", 1, "swipe-row takes \"ROW\" and optionally left or right"},
        {"swipe-row \"上海\" up", 1, "swipe-row takes \"ROW\" and optionally left or right"},
        // What is remembered.
        {"remember @labelStatus", 1,
         "remember takes a NAME of letters, digits and _, and an @name"},
        {"remember a-b @labelStatus", 1,
         "remember takes a NAME of letters, digits and _, and an @name"},
        {"remember shown \"就绪\"", 1,
         "remember takes a NAME of letters, digits and _, and an @name"},
        {"expect $later\nremember later @labelStatus", 1, "$later is remembered by no line before"},
        {"remember shown @labelStatus\ntap $shown $shown", 2, "tap takes \"TEXT\", @name or X Y"},
    };
    for (auto& c : cases) {
        auto failure = run(c.script);
        ASSERT_TRUE(failure) << c.script;
        EXPECT_EQ(failure->line, c.line) << c.script;
        EXPECT_EQ(failure->reason, c.reason) << c.script;
        // Checking happens before any line runs, so the failure carries no screen.
        EXPECT_TRUE(failure->screen.empty()) << c.script;
    }
    // In the multi-line cases the earlier lines are valid, yet none of them ran, because checking
    // refused the whole script first.
    EXPECT_TRUE(out.str().empty());      // the screen on line 1 never printed
    EXPECT_EQ(driver->title(), "首页");  // the tap on line 2 never ran

    // An unknown command is caught by the check on its own line, and the reason lists the known
    // commands in alphabetical order.
    auto unknown = run("screen\ntapp \"登录\"");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->line, 2);
    EXPECT_TRUE(startsWith(unknown->reason,
                           "unknown command \"tapp\" (the commands: back, "
                           "background, clear, expect, "))
        << unknown->reason;
}

// A text read from the screen stands in later lines for what was shown then, wherever a text is
// taken: a tap, an expectation, a title.
TEST_F(ScriptTest, ATextRememberedStandsForWhatWasShownWhenItWasRemembered) {
    // status holds "就绪" when first remembered. After the tap the label shows "更多已点", so the old
    // value is absent; status is then remembered again. $button stands for "登录", so the tap signs
    // in and the title check passes.
    runOk(
        "remember status @labelStatus\n"
        "remember button @buttonLogin\n"
        "tap \"更多\"\n"
        "expect-not $status\n"
        "expect \"更多已点\"\n"
        "remember status @labelStatus\n"
        "expect $status\n"
        "tap $button\n"
        "expect-title $button\n");
    EXPECT_EQ(driver->title(), "登录");
    // A later script knows nothing of what an earlier one remembered.
    auto forgotten = run("back\nexpect $status");
    ASSERT_TRUE(forgotten);
    EXPECT_EQ(forgotten->message(), "script line 2: $status is remembered by no line before");
}

TEST_F(ScriptTest, ScreenPrintsTheScreenAsText) {
    runOk("screen");
    // Each visible view gives one line: "[kind] text". The navigation bar comes first, with its
    // left button.
    EXPECT_EQ(out.str(),
              "[nav] 首页 [left] 菜单\n"
              "[label] 欢迎\n"
              "[label] 就绪\n"
              "[button] 登录\n"
              "[button] 禁用\n"
              "[label] 更多\n"
              "[button] 提示\n"
              "[button] 稍后\n"
              "[button] 加载\n");
}

TEST_F(ScriptTest, VerbosePrintsEachCommandAndTheSettledScreenAfterIt) {
    auto runnerOptions = options();
    runnerOptions.verbose = true;
    // Verbose output prints the source line after "== line N: ", then the screen after that
    // command has settled.
    auto failure = run("tap \"登录\"\ntype @textfieldUser \"138\"\n", runnerOptions);
    ASSERT_FALSE(failure) << failure->message();
    EXPECT_EQ(out.str(),
              "== line 1: tap \"登录\"\n"
              "[nav] 登录 [back] 首页\n"
              "[field] 账号:\n"
              "[field] 密码:\n"
              "[button] 登录\n"
              "== line 2: type @textfieldUser \"138\"\n"
              "[nav] 登录 [back] 首页\n"
              "[field] 账号: 138\n"
              "[field] 密码:\n"
              "[button] 登录\n");
}

TEST_F(ScriptTest, VerboseEchoesTextTypedIntoASecureFieldAsDotsAndMarksTheLog) {
    auto runnerOptions = options();
    runnerOptions.verbose = true;
    // The captured log is read after the run, to check that the password text never reaches it.
    auto log = foundation::Log::capture();
    auto failure =
        run("tap \"登录\"\ntype @textfieldPassword \"demo1234\"\nclear @textfieldPassword\n"
            "type \"密码\" \"密\\\"码\"\n",
            runnerOptions);
    ASSERT_FALSE(failure) << failure->message();
    EXPECT_EQ(out.str().find("demo1234"), std::string::npos) << out.str();
    // The typed text of a secure field is printed as one dot per character: the eight characters
    // of "demo1234" give eight dots.
    EXPECT_NE(out.str().find("== line 2: type @textfieldPassword \"••••••••\"\n"),
              std::string::npos)
        << out.str();
    // By placeholder too; the placeholder is quoted as written, the text one dot a character.
    EXPECT_NE(out.str().find("== line 4: type \"密码\" \"•••\"\n"), std::string::npos) << out.str();
    // The log records only the line and the command name, so a secure text has no way into it.
    EXPECT_TRUE(log.contains("script: line 2 (type)"));
    EXPECT_TRUE(log.contains("script: line 4 (type)"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("demo1234"), std::string::npos) << line;
    }
}

TEST_F(ScriptTest, SnapshotsAreWrittenRelativeToTheirFolder) {
    auto folder =
        std::filesystem::temp_directory_path() / ("quorin-snapshots-" + std::to_string(::getpid()));
    auto runnerOptions = options();
    runnerOptions.snapshotDirectory = folder;
    // A relative name is placed under snapshotDirectory, even with a subfolder in it, and an
    // absolute path is used as given. The missing subfolder "tour" is created.
    auto failure = run("snapshot \"home.png\"\nsnapshot \"tour/2.png\"\nsnapshot \"" +
                           (folder / "abs.png").string() + "\"\n",
                       runnerOptions);
    ASSERT_FALSE(failure) << failure->message();
    EXPECT_EQ(snapshots, (std::vector<std::filesystem::path>{
                             folder / "home.png", folder / "tour/2.png", folder / "abs.png"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "tour"));
    std::filesystem::remove_all(folder);

    runnerOptions = options();
    // Without a snapshot function, the command fails at run time with its own reason.
    runnerOptions.snapshot = nullptr;
    auto cannot = run("snapshot \"a.png\"", runnerOptions);
    ASSERT_TRUE(cannot);
    EXPECT_EQ(cannot->reason, "this program cannot draw snapshots");

    // A failure from the snapshot function is reported with the file name as written in the
    // script, before the function's reason.
    runnerOptions.snapshot = [](const std::filesystem::path&) -> foundation::Result<void> {
        return foundation::Error{"", 0, "disk full"};
    };
    auto failed = run("snapshot \"a.png\"", runnerOptions);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->reason, "cannot write a.png: disk full");
}

TEST_F(ScriptTest, LifecycleAndUrlsReachTheApplicationDelegate) {
    // The journal records the delegate calls in the order the script makes them, with the URL
    // passed unchanged.
    runOk("background\nforeground\nopen-url \"quorin://safepay/result\"\n");
    EXPECT_EQ(journal->events,
              (std::vector<std::string>{"didEnterBackground", "willEnterForeground",
                                        "openURL quorin://safepay/result"}));
}

TEST_F(ScriptTest, ACommandThatNeverSettlesFailsNamingWhatWasPending) {
    auto runnerOptions = options();
    // The tap on "加载" leaves a request in flight, so the wait for the application to settle runs
    // out after 0.2 s.
    runnerOptions.settleLimit = 0.2;
    auto failure = run("tap \"加载\"\nscreen\n", runnerOptions);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_TRUE(startsWith(failure->reason,
                           "did not settle within 0.2 s: 0 task(s) queued, 1 request(s) in flight"))
        << failure->reason;
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(failure->screen.empty());
}

TEST_F(ScriptTest, CommandsOfTheCallersOwnJoinTheLanguage) {
    std::vector<std::string> frames;
    driver::ScriptRunner runner(*driver, options());
    // The first function checks the arguments and returns a reason or nothing; the second runs the
    // command. c.takes({Text}) accepts exactly one text argument.
    runner.addCommand(
        "camera",
        [](const driver::ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({driver::ScriptArgument::Kind::Text})) return std::nullopt;
            return "camera takes \"CODE\"";
        },
        [&frames](const driver::ScriptCommand& c,
                  driver::ScriptRunner&) -> foundation::Result<void> {
            frames.push_back(c.arguments[0].value);
            return {};
        });
    // The escapes are read by the parser, so the command's function gets the text with plain
    // quotes.
    auto script = driver::ScriptParser::parse("camera \"{\\\"pid\\\": 1}\"\n");
    ASSERT_TRUE(script.ok());
    EXPECT_FALSE(runner.run(script.value()));
    EXPECT_EQ(frames, (std::vector<std::string>{"{\"pid\": 1}"}));

    auto wrong = driver::ScriptParser::parse("camera");
    // check alone runs the command's own checker, and the checker's reason is reported with the
    // line number.
    auto failure = runner.check(wrong.value());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), "script line 1: camera takes \"CODE\"");
}

TEST_F(ScriptTest, TheCallerHearsOfEachCommandAndMayStopTheScript) {
    std::vector<int> heard;
    auto runnerOptions = options();
    // afterCommand is called after each command with that command. Returning an error stops the
    // script, and the error becomes the failure on that command's line.
    runnerOptions.afterCommand =
        [&heard](const driver::ScriptCommand& c) -> foundation::Result<void> {
        heard.push_back(c.line);
        if (c.line == 3) return foundation::Error{"", 0, "the window was closed"};
        return {};
    };
    auto failure = run("screen\n\nscreen\nscreen\n", runnerOptions);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), "script line 3: the window was closed");
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST_F(ScriptTest, ATapOnARowsOwnButtonTapsTheButtonNotTheRow) {
    // "收藏" is a button inside a list row; the tap must reach that button, recorded as "favourite",
    // not select the row.
    runOk(
        "menu \"列表\"\n"
        "expect \"收藏\"\n"
        "tap \"收藏\"\n");
    EXPECT_TRUE(journal->has("favourite"));
    // A row shows on one line, with its texts joined by " | ".
    EXPECT_NE(driver->screenAsText().find("[row] 城市1 | 站点1 | 收藏\n"), std::string::npos)
        << driver->screenAsText();
}
