#include "Program.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "CameraCommands.h"
#include "PaymentSimulationCommands.h"
#include "ProgramOptions.h"
#include "ScreenCommands.h"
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
#include "foundation/Files.h"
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
#include "web/ImageDownloader.h"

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
    if (settings.value()->clearTextGateway()) {
        foundation::log(
            "warning: settings: the gateway {} is reached unencrypted, as "
            "\"allow_clear_text_gateway\" allows: the sign-in and the member's token can be "
            "read on the way",
            settings.value()->gatewayHost());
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

// The data folder holds the member's sign-in and what they looked at: it is theirs alone, made
// so (the default one by the first write into it), or made so now when an older version left
// it open to others.
std::optional<Refusal> useDataFolder(const std::optional<fs::path>& flag) {
    if (flag) {
        if (auto made = foundation::Files::makePrivateFolders(*flag); !made) {
            return Refusal{"--data-dir " + flag->string() + ": cannot be made a folder (" +
                           made.error().describe() + ")"};
        }
    }
    fs::path folder = flag.value_or(foundation::UserDefaults::defaultDirectory(Program::kAppName));
    foundation::Files::makeFolderPrivate(folder);
    foundation::UserDefaults::standard().setDirectory(folder);
    return std::nullopt;
}

// Without --snapshots a script's snapshots go to a folder of their own under the temp folder:
// the current folder is often a source tree, which pictures would litter.
fs::path defaultSnapshotFolder() {
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    return (error ? fs::path("/tmp") : temp) / "quorin-snapshots";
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

// The user data, snapshot and photo folders the flags name, made or checked before anything
// starts.
std::optional<Refusal> useFolders(const ProgramOptions& options) {
    if (auto refused = useDataFolder(options.dataDirectory)) return refused;
    if (options.snapshots) {
        if (auto refused = makeFolder("--snapshots", *options.snapshots)) return refused;
    }
    if (options.photos) {
        if (!fs::is_directory(*options.photos)) {
            return Refusal{"--photos " + options.photos->string() + ": no such folder"};
        }
        // The folder stands in for the photo library and the camera alike.
        media::PhotoLibrary::shared().setFolder(*options.photos);
        media::PhotoLibrary::shared().setCameraAvailable(true);
    }
    return std::nullopt;
}

// The script, read and checked before anything starts, so that a typo costs no launch.
Result<std::optional<driver::Script>> readCheckedScript(const ProgramOptions& options,
                                                        driver::UiDriver& driver) {
    if (!options.script) return std::optional<driver::Script>();
    auto read = readScript(*options.script);
    if (!read) {
        if (read.error().line > 0) {
            return Error{"", 0, driver::ScriptFailure::fromError(read.error()).message()};
        }
        return Error{"", 0, "--script " + read.error().describe()};
    }
    driver::ScriptRunner checker(driver);
    Program::addScriptCommands(checker);
    if (auto refused = checker.check(read.value())) return Error{"", 0, refused->message()};
    return std::optional<driver::Script>(std::move(read.value()));
}

// The platform as the program runs it: the HTTP client, the screen, Pango's measures, the loop
// on the real clock (or, for a test's script, on a manual one that its settling moves).
void startPlatform(const ProgramOptions& options, bool scripted) {
    // libcurl must be set up before other threads run (the login exchange asks from a
    // background thread), so the client is made here, on the main thread.
    net::HttpClient::shared();
    if (options.requestTimeout) net::HttpClient::shared().setTimeoutLimit(*options.requestTimeout);
    ui::Screen::main().setSize(options.screen);
    render::PangoTextMeasurer::install();
    auto& loop = foundation::RunLoop::main();
    if (options.manualClock) {
        loop.setClock(std::make_shared<foundation::ManualClock>());
    } else {
        loop.setClock(std::make_shared<foundation::RealClock>());
    }
    loop.adoptCurrentThread();
    if (!scripted) watchStopSignals();
    // On the background queue, while the first screen is made and drawn.
    web::ImageDownloader::shared().sweepDisk();
}

// Registers the screens, puts the stand-ins in place and launches the app with its delegate.
std::optional<Refusal> launchApp(const ProgramOptions& options,
                                 std::vector<camera::Frame> cameraPictures) {
    Program::registerControllers();
    // There is no wallet app or card plug-in here: the member pays in the demo gateway's
    // simulated ones, at the gateway the settings name.
    WalletApi::setCurrent(SimulatedWalletApi::create());
    CardPaymentApi::setCurrent(SimulatedCardPaymentApi::create());
    auto& application = ui::Application::shared();
    useStandIns(options, std::move(cameraPictures));
    application.setDelegate(std::make_shared<AppDelegate>());
    if (!application.launch() || !application.keyWindow()) {
        return Refusal{"the app did not start (its delegate refused to launch)",
                       Program::kExitFailed};
    }
    // The first screen is laid out now, as a window's first frame would, while the launch's
    // requests are on their way: its texts are measured (the fonts found and read) meanwhile.
    application.keyWindow()->layoutIfNeeded();
    return std::nullopt;
}

// The window when one is wanted and a display takes it; without one the program runs headless
// unless --window insisted.
Result<std::unique_ptr<SdlWindow>> openWindow(const ProgramOptions& options, bool wanted,
                                              std::ostream& err) {
    if (!wanted) return std::unique_ptr<SdlWindow>();
    auto opened = SdlWindow::open(ui::Application::shared().keyWindow(), options.screen);
    if (opened) {
        opened.value()->attach(foundation::RunLoop::main());
        return std::move(opened.value());
    }
    if (options.display == DisplayMode::Window)
        return Error{"", 0, "--window: " + opened.error().reason};
    err << "quorin: running headless: " << opened.error().reason << "\n";
    return std::unique_ptr<SdlWindow>();
}

// Plays the script on the launched app: snapshots drawn by a renderer of its own, and in a
// window each step shown while the window keeps taking events.
int playScript(const driver::Script& script, const ProgramOptions& options,
               driver::UiDriver& driver, SdlWindow* window, std::ostream& out, std::ostream& err) {
    driver::ScriptRunnerOptions runnerOptions{
        .verbose = options.verbose,
        .out = &out,
        .snapshotDirectory = options.snapshots.value_or(defaultSnapshotFolder()),
    };
    std::unique_ptr<render::Renderer> snapshots;
    runnerOptions.snapshot = [&snapshots](const fs::path& file) -> Result<void> {
        auto keyWindow = ui::Application::shared().keyWindow();
        if (!keyWindow) return Error{"", 0, "there is no window to draw"};
        if (!snapshots) snapshots = std::make_unique<render::Renderer>(ui::Screen::main().scale());
        return snapshots->drawWindow(*keyWindow).writePng(file);
    };
    if (window) {
        // The window keeps drawing and taking events while a script waits, and shows each
        // step; closing it ends the script.
        runnerOptions.wait = [window](double seconds) {
            if (window->isClosed()) return;
            auto& loop = foundation::RunLoop::main();
            auto stop = loop.scheduleTimer(seconds, false, [&loop] { loop.quit(); });
            loop.run();
            stop->invalidate();
        };
        runnerOptions.afterCommand = [window](const driver::ScriptCommand&) -> Result<void> {
            window->pump(0);
            if (window->isClosed()) return Error{"", 0, "the window was closed"};
            return {};
        };
    }
    driver::ScriptRunner runner(driver, runnerOptions);
    Program::addScriptCommands(runner);
    if (auto failure = runner.run(script)) {
        err << failure->message() << "\n" << failure->screen << std::flush;
        return Program::kExitFailed;
    }
    return Program::kExitOk;
}

// Ends the app. The views go now, while the toolkit's process-wide slots (the keyboard's, the
// alerts') still exist: they would be gone before the application's own at exit.
void shutDown() {
    auto& application = ui::Application::shared();
    application.terminate();
    ui::FirstResponder::resignCurrent();
    ui::AlertQueue::shared().reset();
    application.reset();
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

void Program::addScriptCommands(driver::ScriptRunner& runner) {
    addCameraCommands(runner);
    addPaymentSimulationCommands(runner);
    addScreenCommands(runner);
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
    if (auto refused = useFolders(options)) return refuse(*refused);
    std::vector<camera::Frame> cameraPictures;
    if (options.camera) {
        auto pictures = camera::Camera::readPictures(*options.camera);
        if (!pictures) return refuse({"--camera " + pictures.error().describe()});
        cameraPictures = std::move(pictures.value());
    }
    driver::UiDriver driver;
    auto script = readCheckedScript(options, driver);
    if (!script) return refuse({script.error().reason});

    bool wantWindow = options.display == DisplayMode::Window ||
                      (options.display == DisplayMode::Automatic && SdlWindow::displayPresent());
    if (options.display == DisplayMode::Window && !SdlWindow::displayPresent()) {
        return refuse({"--window: no display (DISPLAY and WAYLAND_DISPLAY are unset)"});
    }

    startPlatform(options, script.value().has_value());
    if (auto refused = launchApp(options, std::move(cameraPictures))) return refuse(*refused);
    auto window = openWindow(options, wantWindow, err);
    if (!window) {
        ui::Application::shared().terminate();
        return refuse({window.error().reason});
    }

    int code = kExitOk;
    if (script.value()) {
        code = playScript(*script.value(), options, driver, window.value().get(), out, err);
    } else {
        foundation::RunLoop::main().run();
    }
    window.value().reset();
    shutDown();
    out << std::flush;
    return code;
}
