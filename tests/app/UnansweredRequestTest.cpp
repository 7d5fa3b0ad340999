// A script stops when a request stays unanswered longer than the settling limit.

#include <gtest/gtest.h>

#include "FakeGateway.h"
#include "PlatformStateGuard.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "foundation/RunLoop.h"
#include "net/HttpClient.h"
#include "ui/Button.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/TextMeasurer.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

// The request the button sends is still unanswered when the runner's 0.3 s settling limit runs
// out, so the run fails, and the answer only arrives when the loop is settled afterwards.
TEST(UnansweredRequest, StopsTheScriptNamingTheRequestInFlight) {
    PlatformStateGuard state;
    auto& loop = foundation::RunLoop::main();
    ui::TextMeasurer::setCurrent(std::make_shared<ui::FixedTextMeasurer>());

    testsupport::FakeGateway gateway;
    // The fake gateway holds back its reply to this path with after(2), which outlasts the
    // settling limit the runner is given below.
    gateway.onPath("/slow", testsupport::Reply::text("late").after(2));
    // Shared so that the copy captured by the button action, and from there by the request's
    // callback, writes the same flag the test reads.
    auto answered = std::make_shared<bool>(false);

    auto screen = std::make_shared<ui::ViewController>();
    auto button = std::make_shared<ui::Button>(ui::Rect{20, 100, 280, 44}, ui::ButtonType::System);
    button->setTitle("加载");
    button->addAction(ui::ControlEvent::TouchUpInside, [&gateway, answered](ui::Control&) {
        net::HttpClient::shared().send({.url = gateway.url("/slow")},
                                       [answered](net::HttpResult) { *answered = true; });
    });
    screen->view()->addSubview(button);
    auto window = ui::Window::make();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();

    driver::UiDriver ui(window);
    std::ostringstream out;
    driver::ScriptRunner runner(ui, {.settleLimit = 0.3, .out = &out});
    auto script = driver::ScriptParser::parse("tap \"加载\"\nscreen\n");
    ASSERT_TRUE(script.ok());
    auto failure = runner.run(script.value());
    ASSERT_TRUE(failure);
    // The failure is laid on the `screen` line, not on the tap that sent the request.
    EXPECT_EQ(failure->line, 2);
    // rfind with position 0 is a starts-with check, so the reason may go on after "in flight" to
    // name the request.
    EXPECT_EQ(failure->reason.rfind("did not settle within 0.3 s: 0 task(s) queued, 1 request(s) "
                                    "in flight",
                                    0),
              0u)
        << failure->reason;
    // The failure carries the screen as it stood when the run stopped, which here is the button
    // alone.
    EXPECT_EQ(failure->screen, "[button] 加载\n");
    // Nothing was printed: the `screen` command never ran.
    EXPECT_TRUE(out.str().empty());
    // The failure is returned before the reply comes.
    EXPECT_FALSE(*answered);

    // The answer still comes, once; then the loop settles.
    EXPECT_TRUE(loop.settle(10));
    EXPECT_TRUE(*answered);
}
