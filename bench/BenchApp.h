#pragma once

// The whole app for benchmarks, assembled as the program assembles it: every layer's screens
// registered, texts measured with Pango, launched with its AppDelegate against the demo gateway
// on loopback (in this process), headless, on a manual clock that stands on a Tuesday at 10:00
// in China. Script lines reach the screens as a person would (the program's script commands);
// between them the benchmark works the window itself.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Clock.h"
#include "foundation/Result.h"
#include "ui/Geometry.h"
#include "ui/Window.h"

namespace gateway {
class GatewayServer;
}

namespace bench {

class BenchApp {
public:
    // Launches the app on a `screen` of points and lets it settle; the reason when it cannot.
    static foundation::Result<std::unique_ptr<BenchApp>> launch(ui::Size screen);
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    // Plays script lines; the failure with the screen as text when one fails.
    std::optional<std::string> play(const std::string& lines);
    // Runs the loop until nothing is pending (network answers included).
    void settle();

    ui::Window& window() const { return *window_; }
    const std::shared_ptr<foundation::ManualClock>& clock() const { return clock_; }

private:
    BenchApp() = default;

    std::unique_ptr<gateway::GatewayServer> server_;
    std::shared_ptr<foundation::ManualClock> clock_;
    std::shared_ptr<ui::Window> window_;
    std::filesystem::path dataFolder_;
};

}  // namespace bench
