#include <fstream>
#include <sstream>

#include "DemoGatewayShell.h"
#include "ScreenCommands.h"
#include "SnapshotCompare.h"
#include "render/Renderer.h"
#include "render/WindowPainter.h"

// The window painter draws only what changed; along a walk through the app's real screens
// against the demo gateway, its picture after every step must be the whole window drawn
// afresh, with every view's paint. Whatever a screen changes without telling its window, or
// a cover that hides what shows, would leave a difference.
class WindowPaintingRoadTest : public DemoGatewayShell {};

TEST_F(WindowPaintingRoadTest, ThePictureDrawnPieceByPieceIsTheWholeWindowAfterEveryStep) {
    std::ifstream file(QUORIN_SOURCE_DIR "/bench/window-walk.txt");
    ASSERT_TRUE(file) << "bench/window-walk.txt";
    std::stringstream walk;
    walk << "tap \"btn_scan_icon\"\n"
            "type @textfieldUser \"13800000000\"\n"
            "type @textfieldPassword \"demo1234\"\n"
            "tap @buttonLogin\n"
            "expect-not @buttonLogin\n"
         << file.rdbuf();
    auto script = driver::ScriptParser::parse(walk.str());
    ASSERT_TRUE(script.ok()) << script.error().describe();

    auto window = delegate->window();
    render::WindowPainter painter(2);
    render::Renderer everything(2, render::Renderer::Shortcuts::None);
    int steps = 0, partial = 0;
    driver::ScriptRunnerOptions options;
    options.afterCommand = [&](const driver::ScriptCommand& command) -> foundation::Result<void> {
        settle();
        double now = loop().now();
        const auto& drawn = painter.paint(*window, now);
        uint64_t pixels = 0;
        for (const auto& part : drawn) pixels += uint64_t(part.width) * uint64_t(part.height);
        if (steps > 0 && pixels < 640u * 1136u) ++partial;
        ++steps;
        int row = firstDifferentRow(painter.picture(), everything.drawWindow(*window, now));
        EXPECT_EQ(row, -1) << "after line " << command.line << " (" << command.name << ")";
        return {};
    };
    driver::ScriptRunner runner(*driver, options);
    addScreenCommands(runner);
    auto failure = runner.run(script.value());
    ASSERT_FALSE(failure) << failure->message() << "\n" << failure->screen;
    EXPECT_GT(steps, 80);
    EXPECT_GT(partial, 10) << "some steps change only part of the window";
}
