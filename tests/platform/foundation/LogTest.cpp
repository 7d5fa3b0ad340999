/*
 * Checks foundation::format's placeholder filling and Log's capture scopes, which record the lines
 * logged while they live. format fills each {} from the arguments, left to right, and treats
 * doubled braces as literal braces. Captures nest: a line logged inside an inner capture also
 * reaches the outer one, and a capture never sees lines from before it began. The last test logs
 * from four threads at once and requires every line to arrive whole, with each thread's lines in
 * its own order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/Log.h"

using foundation::format;
using foundation::Log;

TEST(LogTest, FormatReplacesPlaceholdersInOrder) {
    EXPECT_EQ(format("plain"), "plain");
    EXPECT_EQ(format("service : {}, params = {}", "QN_APP_USER_INFO", nlohmann::json{{"a", 1}}),
              "service : QN_APP_USER_INFO, params = {\"a\":1}");
    EXPECT_EQ(format("{} + {} = {}", 1, 2u, 3L), "1 + 2 = 3");
    // "{{}}" gives "{}", and "{{{}}}" gives "{x}": each doubled brace becomes one literal brace,
    // and the middle {} takes the argument.
    EXPECT_EQ(format("{{}} and {{{}}}", "x"), "{} and {x}");
    // When there are fewer arguments than placeholders, the extra placeholders stay as written;
    // when there are more arguments, the extras are dropped.
    EXPECT_EQ(format("{} {}", "only one"), "only one {}");
    EXPECT_EQ(format("{}", "first", "ignored"), "first");
    // Doubles print in their shortest form, so 2.0 becomes "2" and 0.1 has no trailing digits.
    EXPECT_EQ(format("{}|{}|{}", 0.1, 19.99, 2.0), "0.1|19.99|2");
    EXPECT_EQ(format("{} {}", true, false), "true false");
    EXPECT_EQ(format("{}", std::string("中文")), "中文");
    EXPECT_EQ(format("{}", std::string_view("view")), "view");
    // A null const char* formats as an empty text.
    EXPECT_EQ(format("{}", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(format("{}", std::filesystem::path("/tmp/a b")), "/tmp/a b");
    EXPECT_EQ(format("{}", foundation::Error{.file = "f.strings", .line = 3, .reason = "bad"}),
              "f.strings:3: bad");
    // A broken answer still logs instead of throwing.
    EXPECT_EQ(format("{}", nlohmann::json("\xFF")), "\"\xEF\xBF\xBD\"");
    // An unmatched opening brace is copied unchanged, and the argument goes unused.
    EXPECT_EQ(format("a {", 1), "a {");
}

TEST(LogTest, CaptureCollectsLinesWhileItLives) {
    {
        // This capture ends before the next one starts, so its line must not appear in outer.
        auto earlier = Log::capture();
        foundation::log("before {}", 1);
    }
    std::vector<std::string> lines;
    {
        auto outer = Log::capture();
        foundation::log("first {}", 1);
        {
            auto inner = Log::capture();
            foundation::log("second");
            EXPECT_EQ(inner.lines(), std::vector<std::string>{"second"});
        }
        foundation::log("third");
        // outer still holds "second" after inner has gone. The lines are copied here, before
        // clear, so the last check sees the whole sequence.
        lines = outer.lines();
        // contains matches a substring, so "ird" finds "third".
        EXPECT_TRUE(outer.contains("ird"));
        EXPECT_FALSE(outer.contains("before"));
        outer.clear();
        EXPECT_TRUE(outer.lines().empty());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"first 1", "second", "third"}));
}

TEST(LogTest, LinesFromManyThreadsArriveWhole) {
    auto capture = Log::capture();
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) foundation::log("thread {} line {}", t, i);
        });
    }
    for (auto& thread : threads) thread.join();
    auto lines = capture.lines();
    // There are 4 threads times 200 lines, so 800 lines: no line may be lost or merged with
    // another.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) {
        int expected = 0;
        std::string prefix = "thread " + std::to_string(t) + " line ";
        for (const auto& line : lines) {
            // rfind(prefix, 0) == 0 is a starts-with test, and only thread numbers 0 to 3 exist,
            // so no prefix matches another thread's lines.
            if (line.rfind(prefix, 0) == 0) {
                // Each thread's lines, picked out from the interleaving, must count up 0, 1, 2 and
                // so on with nothing between them.
                EXPECT_EQ(line, prefix + std::to_string(expected));
                ++expected;
            }
        }
        EXPECT_EQ(expected, kLines);
    }
}
