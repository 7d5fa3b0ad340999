/*
 * Assembles the app for benchmarks. Launch sets the time zone and a manual clock, starts the demo
 * gateway in this process and points the settings at it and at a fresh data folder. It then
 * launches the application and settles. Play runs parsed script lines through a runner that has
 * the payment and screen commands. The destructor tears everything down and removes the folder.
 */
#include "BenchApp.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "GatewayServer.h"
#include "PaymentSimulationCommands.h"
#include "Program.h"
#include "ScreenCommands.h"
#include "core/config/AppSettings.h"
#include "core/platformlibs/CardPaymentApi.h"
#include "core/platformlibs/SimulatedCardPaymentApi.h"
#include "core/platformlibs/SimulatedWalletApi.h"
#include "core/platformlibs/WalletApi.h"
#include "core/startup/AppDelegate.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "driver/UiDriver.h"
#include "foundation/Bundle.h"
#include "foundation/Calendar.h"
#include "foundation/RunLoop.h"
#include "foundation/SettingsFile.h"
#include "foundation/UserDefaults.h"
#include "render/PangoTextMeasurer.h"
#include "ui/AlertQueue.h"
#include "ui/Application.h"
#include "ui/FirstResponder.h"
#include "ui/Resources.h"
#include "ui/Screen.h"

namespace bench {

using foundation::Error;

foundation::Result<std::unique_ptr<BenchApp>> BenchApp::launch(ui::Size screen) {
    std::unique_ptr<BenchApp> app(new BenchApp());
    // The demo's opening hours and dates are China's.
    setenv("TZ", "CST-8", 1);
    // Calling tzset makes the C library read the new TZ now, not only at some later local-time
    // call.
    tzset();
    app->clock_ = std::make_shared<foundation::ManualClock>();
    app->clock_->setWall(*foundation::Calendar::date(2026, 3, 10, 10, 0));
    auto& loop = foundation::RunLoop::main();
    loop.setClock(app->clock_);
    loop.adoptCurrentThread();

    auto config = gateway::GatewayConfig::withShippedData();
    // Gateway log lines are dropped so they do not mix into the benchmark's printed goal lines.
    config.log = [](const std::string&) {};
    auto wall = app->clock_;
    // The gateway reads the same manual clock as the run loop, so server and app agree on the wall
    // time.
    config.clock = [wall] { return wall->wallNow(); };
    auto made = gateway::GatewayServer::create(config);
    if (!made) return Error{"", 0, "the demo gateway: " + made.error()};
    app->server_ = std::move(made.value());
    if (auto problem = app->server_->start()) return Error{"", 0, "the demo gateway: " + *problem};

    foundation::Bundle::main().setResourcesDirectory(QUORIN_SOURCE_RESOURCES);
    ui::Resources::setDirectory(QUORIN_SOURCE_RESOURCES);
    auto settingsFile = std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "settings.json";
    auto values = foundation::SettingsFile::read(settingsFile);
    if (!values) return values.error();
    (*values)["gateway_host"] = app->server_->baseAddress();
    auto settings = AppSettings::fromJson(*values, settingsFile.string());
    if (!settings) return settings.error();
    AppSettings::setCurrent(settings.value());
    app->dataFolder_ =
        std::filesystem::temp_directory_path() / ("quorin-bench-" + std::to_string(::getpid()));
    // The folder is named by process id and is emptied first, so files an earlier run left under
    // the same id do not carry over.
    std::filesystem::remove_all(app->dataFolder_);
    std::filesystem::create_directories(app->dataFolder_);
    foundation::UserDefaults::standard().setDirectory(app->dataFolder_);

    ui::Screen::main().setSize(screen);
    render::PangoTextMeasurer::install();
    Program::registerControllers();
    WalletApi::setCurrent(SimulatedWalletApi::create());
    CardPaymentApi::setCurrent(SimulatedCardPaymentApi::create());
    auto& application = ui::Application::shared();
    application.setDelegate(std::make_shared<AppDelegate>());
    // A launch that leaves no key window counts as failed, because the benchmark drives that
    // window.
    if (!application.launch() || !application.keyWindow()) {
        return Error{"", 0, "the app did not start"};
    }
    app->window_ = application.keyWindow();
    app->settle();
    return app;
}

BenchApp::~BenchApp() {
    // The application ends first and focus, alerts and app state are dropped. The window is
    // released before the loop settles, so pending work runs while the gateway still answers. The
    // gateway stops only after that.
    ui::Application::shared().terminate();
    ui::FirstResponder::resignCurrent();
    ui::AlertQueue::shared().reset();
    ui::Application::shared().reset();
    window_.reset();
    foundation::RunLoop::main().settle(5);
    if (server_) server_->stop();
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dataFolder_, ignored);
}

std::optional<std::string> BenchApp::play(const std::string& lines) {
    auto script = driver::ScriptParser::parse(lines);
    // A parse error is returned as text and no line is played.
    if (!script) return script.error().describe();
    driver::UiDriver driver(window_);
    driver::ScriptRunner runner(driver);
    addPaymentSimulationCommands(runner);
    addScreenCommands(runner);
    if (auto failure = runner.run(script.value())) {
        return failure->message() + "\n" + failure->screen;
    }
    // The app settles only after success, so answers that the last lines asked for have arrived
    // before the benchmark works the window.
    settle();
    return std::nullopt;
}

void BenchApp::settle() {
    foundation::RunLoop::main().settle(30);
}

}  // namespace bench
