#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Result.h"
#include "ui/Geometry.h"

// Whether the program opens a window.
enum class DisplayMode {
    Automatic,  // a window when a display is present
    Window,     // a window, or a refusal without a display
    Headless,   // never a window
};

// The command line of `quorin`. Reading it checks the flags and their values only; whether the
// files they name can be read is found out when the program starts.
struct ProgramOptions {
    static constexpr ui::Size kDefaultScreen{320, 568};

    std::optional<std::filesystem::path> settingsFile;
    std::optional<std::string> gateway;  // the gateway host, overriding the settings'
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::filesystem::path> resources;
    ui::Size screen = kDefaultScreen;
    // The pictures the photo picker offers (library and camera); none: no pictures, no camera.
    std::optional<std::filesystem::path> photos;
    DisplayMode display = DisplayMode::Automatic;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::filesystem::path> snapshots;
    bool verbose = false;
    bool help = false;
    // The stand-ins for the phone's camera and other apps.
    std::optional<std::filesystem::path> camera;  // a picture file or a folder of them
    bool weChatInstalled = false;                 // --apps wechat
    bool mapsAppInstalled = false;                // --apps amap
    // A test aid: HTTP requests give up after this many seconds instead of 60.
    std::optional<double> requestTimeout;
    // A test aid: the script plays on a manual clock, moved only by its settling and its waits.
    bool manualClock = false;

    // Flags as "--screen 375x667" or "--screen=375x667". An unknown flag, a missing or bad
    // value, a flag given twice, --window with --headless or --manual-clock without --script
    // and --headless answers an Error saying which.
    static foundation::Result<ProgramOptions> parse(const std::vector<std::string>& arguments);
    static std::string usage();
};
