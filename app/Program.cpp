#include "Program.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "PaymentSimulationCommands.h"
#include "ScreenCommands.h"
#include "ProgramOptions.h"
#include "SdlWindow.h"
#include "camera/Camera.h"
#include "community/RegisterControllers.h"
#include "core/RegisterControllers.h"
#include "core/config/AppSettings.h"
#include "core/platformlibs/CardPaymentApi.h"
#include "core/platformlibs/LoggingWeChatApi.h"
#include "core/platformlibs/SimulatedCardPaymentApi.h"
#include "core/platformlibs/SimulatedWalletApi.h"
#include "core/platformlibs/WalletApi.h"
#include "core/platformlibs/WeChatApi.h"
#include "core/startup/AppDelegate.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "driver/UiDriver.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/SettingsFile.h"
#include "foundation/UserDefaults.h"
#include "media/PhotoLibrary.h"
#include "meetings/RegisterControllers.h"
#include "member/RegisterControllers.h"
#include "net/HttpClient.h"
#include "net/UrlForLog.h"
#include "orders/RegisterControllers.h"
#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "sites/RegisterControllers.h"
#include "ui/AlertQueue.h"
#include "ui/Application.h"
#include "ui/FirstResponder.h"
#include "ui/Resources.h"
#include "ui/Screen.h"

namespace fs = std::filesystem;
using foundation::Error;
using foundation::Result;

namespace {

// Why the program cannot start as asked: the message and the exit code.
struct Refusal {
    std::string message;
    int code = Program::kExitUsage;
};

fs::path executablePath() {
    std::error_code error;
    auto path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

std::optional<Refusal> useResources(const ProgramOptions& options) {
    if (options.resources && !fs::is_directory(*options.resources)) {
        return Refusal{"--resources " + options.resources->string() + ": no such folder"};
    }
    auto found = foundation::Bundle::locateResources(options.resources, executablePath(),
                                                     fs::path(QUORIN_SOURCE_RESOURCES));
    if (!found) {
        return Refusal{
            "no resources folder beside the program or in the source tree; give "
            "--resources DIR"};
    }
    foundation::Bundle::main().setResourcesDirectory(*found);
    ui::Resources::setDirectory(*found);
    return std::nullopt;
}

std::optional<Refusal> useSettings(const ProgramOptions& options) {
    std::optional<std::string> flag;
    if (options.settingsFile) flag = options.settingsFile->string();
    fs::path file = AppSettings::resolvePath(flag);
    auto values = foundation::SettingsFile::read(file);
    if (!values) return Refusal{"settings: " + values.error().describe()};
    auto settings = AppSettings::fromJson(*values, file.string());
    if (!settings) return Refusal{"settings: " + settings.error().describe()};
    if (options.gateway) {
        // The file itself is sound: only the host changes.
        (*values)["gateway_host"] = *options.gateway;
        settings =
            AppSettings::fromJson(*values, file.string() + " with --gateway " + *options.gateway);
        if (!settings) return Refusal{"settings: " + settings.error().describe()};
    }
    AppSettings::setCurrent(settings.value());
    return std::nullopt;
}

std::optional<Refusal> makeFolder(const std::string& flag, const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        return Refusal{flag + " " + folder.string() + ": cannot be made a folder" +
                       (error ? " (" + error.message() + ")" : "")};
    }
    return std::nullopt;
}

Result<driver::Script> readScript(const std::string& name) {
    if (name == "-") return driver::ScriptParser::parse(std::cin);
    return driver::ScriptParser::parseFile(name);
}

// Stops the loop on SIGINT or SIGTERM. The signals are blocked before any other thread starts
// so that only this thread's sigwait takes them.
void watchStopSignals() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::thread([stop] {
        int received = 0;
        sigwait(&stop, &received);
        foundation::RunLoop::main().post([] { foundation::RunLoop::main().quit(); });
    }).detach();
}

// The phone's camera and other apps, as the flags pretend them.
void useStandIns(const ProgramOptions& options, std::vector<camera::Frame> cameraPictures) {
    camera::Camera::shared().setPictures(std::move(cameraPictures));
    if (options.weChatInstalled) {
        WeChatApi::setCurrent(
            std::make_shared<LoggingWeChatApi>(LoggingWeChatApi::WeChat::Installed));
    }
    if (options.mapsAppInstalled) {
        ui::Application::shared().installApp("iosamap", [](const std::string& url) {
            foundation::log("navigation app: opened {}", net::urlForLog(url));
        });
    }
}

}  // namespace

void Program::registerControllers() {
    core::registerControllers();
    orders::registerControllers();
    sites::registerControllers();
    meetings::registerControllers();
    member::registerControllers();
    community::registerControllers();
}

int Program::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    auto parsed = ProgramOptions::parse(arguments);
    if (!parsed) {
        err << "quorin: " << parsed.error().reason << " (see quorin --help)\n";
        return kExitUsage;
    }
    const ProgramOptions& options = parsed.value();
    if (options.help) {
        out << ProgramOptions::usage();
        return kExitOk;
    }
    auto refuse = [&err](const Refusal& refusal) {
        err << "quorin: " << refusal.message << "\n";
        return refusal.code;
    };

    if (auto refused = useResources(options)) return refuse(*refused);
    if (auto refused = useSettings(options)) return refuse(*refused);
    if (options.dataDirectory) {
        if (auto refused = makeFolder("--data-dir", *options.dataDirectory))
            return refuse(*refused);
    }
    foundation::UserDefaults::standard().setDirectory(
        options.dataDirectory.value_or(foundation::UserDefaults::defaultDirectory(kAppName)));
    if (options.snapshots) {
        if (auto refused = makeFolder("--snapshots", *options.snapshots)) return refuse(*refused);
    }
    if (options.photos) {
        if (!fs::is_directory(*options.photos)) {
            return refuse({"--photos " + options.photos->string() + ": no such folder"});
        }
        // The folder stands in for the photo library and the camera alike.
        media::PhotoLibrary::shared().setFolder(*options.photos);
        media::PhotoLibrary::shared().setCameraAvailable(true);
    }
    std::vector<camera::Frame> cameraPictures;
    if (options.camera) {
        auto pictures = camera::Camera::readPictures(*options.camera);
        if (!pictures) return refuse({"--camera " + pictures.error().describe()});
        cameraPictures = std::move(pictures.value());
    }

    // The script is read and checked before anything starts, so a typo costs no launch.
    driver::UiDriver driver;
    driver::ScriptRunnerOptions runnerOptions{
        .verbose = options.verbose,
        .out = &out,
        .snapshotDirectory = options.snapshots.value_or(fs::path()),
    };
    std::optional<driver::Script> script;
    if (options.script) {
        auto read = readScript(*options.script);
        if (!read) {
            if (read.error().line > 0) {
                return refuse({driver::ScriptFailure::fromError(read.error()).message()});
            }
            return refuse({"--script " + read.error().describe()});
        }
        driver::ScriptRunner checker(driver, runnerOptions);
        addPaymentSimulationCommands(checker);
        addScreenCommands(checker);
        if (auto refused = checker.check(read.value())) return refuse({refused->message()});
        script = std::move(read.value());
    }

    bool wantWindow = options.display == DisplayMode::Window ||
                      (options.display == DisplayMode::Automatic && SdlWindow::displayPresent());
    if (options.display == DisplayMode::Window && !SdlWindow::displayPresent()) {
        return refuse({"--window: no display (DISPLAY and WAYLAND_DISPLAY are unset)"});
    }

    // libcurl must be set up before other threads run (the login exchange asks from a
    // background thread), so the client is made here, on the main thread.
    net::HttpClient::shared();
    if (options.requestTimeout) net::HttpClient::shared().setTimeoutLimit(*options.requestTimeout);
    ui::Screen::main().setSize(options.screen);
    render::PangoTextMeasurer::install();
    auto& loop = foundation::RunLoop::main();
    loop.setClock(std::make_shared<foundation::RealClock>());
    loop.adoptCurrentThread();
    if (!script) watchStopSignals();

    registerControllers();
    // There is no wallet app or card plug-in here: the member pays in the demo gateway's
    // simulated ones, at the gateway the settings name.
    WalletApi::setCurrent(SimulatedWalletApi::create());
    CardPaymentApi::setCurrent(SimulatedCardPaymentApi::create());
    auto& application = ui::Application::shared();
    useStandIns(options, std::move(cameraPictures));
    application.setDelegate(std::make_shared<AppDelegate>());
    if (!application.launch() || !application.keyWindow()) {
        return refuse({"the app did not start (its delegate refused to launch)", kExitFailed});
    }

    std::unique_ptr<SdlWindow> window;
    if (wantWindow) {
        auto opened = SdlWindow::open(application.keyWindow(), options.screen);
        if (opened) {
            window = std::move(opened.value());
            window->attach(loop);
        } else if (options.display == DisplayMode::Window) {
            application.terminate();
            return refuse({"--window: " + opened.error().reason});
        } else {
            err << "quorin: running headless: " << opened.error().reason << "\n";
        }
    }

    int code = kExitOk;
    if (script) {
        std::unique_ptr<render::Renderer> snapshots;
        runnerOptions.snapshot = [&snapshots](const fs::path& file) -> Result<void> {
            auto keyWindow = ui::Application::shared().keyWindow();
            if (!keyWindow) return Error{"", 0, "there is no window to draw"};
            if (!snapshots)
                snapshots = std::make_unique<render::Renderer>(ui::Screen::main().scale());
            return snapshots->drawWindow(*keyWindow).writePng(file);
        };
        if (window) {
            // The window keeps drawing and taking events while a script waits, and shows each
            // step; closing it ends the script.
            SdlWindow* shown = window.get();
            runnerOptions.wait = [&loop, shown](double seconds) {
                if (shown->isClosed()) return;
                auto stop = loop.scheduleTimer(seconds, false, [&loop] { loop.quit(); });
                loop.run();
                stop->invalidate();
            };
            runnerOptions.afterCommand = [shown](const driver::ScriptCommand&) -> Result<void> {
                shown->pump(0);
                if (shown->isClosed()) return Error{"", 0, "the window was closed"};
                return {};
            };
        }
        driver::ScriptRunner runner(driver, runnerOptions);
        addPaymentSimulationCommands(runner);
        addScreenCommands(runner);
        if (auto failure = runner.run(*script)) {
            err << failure->message() << "\n" << failure->screen << std::flush;
            code = kExitFailed;
        }
    } else {
        loop.run();
    }
    window.reset();
    application.terminate();
    // The views go now, while the toolkit's process-wide slots (the keyboard's, the alerts')
    // still exist: they would be gone before the application's own at exit.
    ui::FirstResponder::resignCurrent();
    ui::AlertQueue::shared().reset();
    application.reset();
    out << std::flush;
    return code;
}
