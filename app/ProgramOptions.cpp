/*
 * Parses the command line of quorin into ProgramOptions and holds the usage text that --help
 * prints. Parsing walks the arguments once. An argument of the form --flag=value is split at its
 * first equals sign, and each flag name is recorded in a set so that a repeat is refused. Each
 * flag then goes to a table of switches or to a table of handlers that check a value and store it
 * in the options. The rules that join two flags are checked only after the whole line is read, so
 * the order of the flags does not matter.
 */
#include "ProgramOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "core/config/AppSettings.h"

using foundation::Error;
using foundation::Result;

namespace {

Error fail(std::string reason) {
    return {"", 0, std::move(reason)};
}

// "320x568": whole points, each side between 100 and 4096.
std::optional<ui::Size> parseScreen(const std::string& text) {
    // The split is at the first x: "320x568" gives "320" and "568", while "320x568x2" fails
    // because its height part "568x2" does not parse to its end.
    auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    auto side = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        // from_chars takes no leading space or plus sign, and the end check refuses trailing text,
        // so " 320" and "320pt" fail; "-320" parses but falls below the range.
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        if (value < 100 || value > 4096) return std::nullopt;
        return value;
    };
    auto width = side(std::string_view(text).substr(0, cross));
    auto height = side(std::string_view(text).substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return ui::Size{static_cast<double>(*width), static_cast<double>(*height)};
}

}  // namespace

// The text is written by hand, separately from the tables in parse, so a flag added there also
// needs its line here.
std::string ProgramOptions::usage() {
    return "Usage: quorin [flags]\n"
           "\n"
           "The coworking member client. With a display it opens a window; without one it runs\n"
           "headless (and, given a script, runs it and exits).\n"
           "\n"
           "  --settings FILE   the settings (default: $QUORIN_SETTINGS, else settings.json in\n"
           "                    the resources)\n"
           "  --gateway URL     the gateway host, overriding the settings' (http://host:port)\n"
           "  --data-dir DIR    where the app keeps what it stores (default:\n"
           "                    $XDG_DATA_HOME/quorin or ~/.local/share/quorin)\n"
           "  --resources DIR   the resources folder (default: resources beside the program,\n"
           "                    else the source tree's)\n"
           "  --screen WxH      the phone's screen in points (default: 320x568)\n"
           "  --photos DIR      the PNG and JPEG files the photo picker offers, from the photo\n"
           "                    library and from the camera (default: none, and no camera)\n"
           "  --window          open a window (fails without a display)\n"
           "  --headless        never open a window\n"
           "  --script FILE     run a script (- for standard input); exit 0 when it ends well,\n"
           "                    1 when a command fails\n"
           "  --snapshots DIR   where a script's snapshots go (default: quorin-snapshots in the\n"
           "                    temp folder, $TMPDIR or /tmp)\n"
           "  --verbose         print the screen as text after each command of the script\n"
           "  --camera PATH     what the scanner's camera sees: a PNG or JPEG picture, or a\n"
           "                    folder of them shown one a second in name order (scripts show\n"
           "                    it codes with `scan \"TEXT\"` as well)\n"
           "  --apps LIST       other apps the phone has, comma-separated: wechat (shares are\n"
           "                    written to the log), amap (the navigation app: the addresses\n"
           "                    handed to it are written to the log); none by default\n"
           "  --request-timeout SECONDS\n"
           "                    a test aid: HTTP requests give up after SECONDS (0.1 to 60)\n"
           "                    instead of 60, for runs against a gateway told not to answer\n"
           "  --manual-clock    a test aid: the script plays on a clock that moves only as the\n"
           "                    script settles and waits, so animations end and `wait` passes\n"
           "                    at once instead of in real time (needs --script and --headless)\n"
           "  --help            show this text\n"
           "\n"
           "Exit codes: 0 done, 1 the script failed or the app could not start, 2 bad flags or\n"
           "a file that cannot be read.\n";
}

Result<ProgramOptions> ProgramOptions::parse(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    // Names of the flags met so far, with -h stored as --help so that the two spellings count as
    // one flag given twice.
    std::set<std::string> seen;
    using Apply = std::function<std::optional<std::string>(const std::string&)>;
    // Flags with a value: what each does with it (answers a reason when the value is bad).
    const std::map<std::string, Apply> valued{
        {"--settings",
         [&](const std::string& v) -> std::optional<std::string> {
             options.settingsFile = v;
             return std::nullopt;
         }},
        {"--gateway",
         [&](const std::string& v) -> std::optional<std::string> {
             // The host is checked by the settings' own rule here, so a bad --gateway fails while
             // parsing, before any settings file is read.
             if (auto problem = AppSettings::gatewayHostProblem(v)) return *problem;
             options.gateway = v;
             return std::nullopt;
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::optional<std::string> {
             options.dataDirectory = v;
             return std::nullopt;
         }},
        {"--resources",
         [&](const std::string& v) -> std::optional<std::string> {
             options.resources = v;
             return std::nullopt;
         }},
        {"--screen",
         [&](const std::string& v) -> std::optional<std::string> {
             auto size = parseScreen(v);
             // The reason is later prefixed with the flag and value, as in "--screen 90x90:
             // expected ...".
             if (!size) return "expected WIDTHxHEIGHT in whole points, 100 to 4096 each (320x568)";
             options.screen = *size;
             return std::nullopt;
         }},
        {"--photos",
         [&](const std::string& v) -> std::optional<std::string> {
             options.photos = v;
             return std::nullopt;
         }},
        {"--script",
         [&](const std::string& v) -> std::optional<std::string> {
             options.script = v;
             return std::nullopt;
         }},
        {"--snapshots",
         [&](const std::string& v) -> std::optional<std::string> {
             options.snapshots = v;
             return std::nullopt;
         }},
        {"--camera",
         [&](const std::string& v) -> std::optional<std::string> {
             options.camera = v;
             return std::nullopt;
         }},
        {"--request-timeout",
         [&](const std::string& v) -> std::optional<std::string> {
             double seconds = 0;
             auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), seconds);
             // !(seconds >= 0.1) also refuses NaN, which from_chars can parse and which fails
             // every comparison. "0.05" and "61" fail, while "0.1" and "60" pass.
             if (error != std::errc() || end != v.data() + v.size() || !(seconds >= 0.1) ||
                 seconds > 60) {
                 return "expected seconds from 0.1 to 60";
             }
             options.requestTimeout = seconds;
             return std::nullopt;
         }},
        {"--apps",
         [&](const std::string& v) -> std::optional<std::string> {
             size_t start = 0;
             // Using <= reads the part after the last comma even when it is empty: "wechat,amap"
             // sets both, while "wechat," ends on an empty name that is refused as unknown. A
             // repeated name is accepted.
             while (start <= v.size()) {
                 size_t comma = std::min(v.find(',', start), v.size());
                 std::string app = v.substr(start, comma - start);
                 if (app == "wechat") {
                     options.weChatInstalled = true;
                 } else if (app == "amap") {
                     options.mapsAppInstalled = true;
                 } else {
                     return "unknown app \"" + app + "\" (known: amap, wechat)";
                 }
                 start = comma + 1;
             }
             return std::nullopt;
         }},
    };
    const std::map<std::string, std::function<void()>> switches{
        {"--window", [&] { options.display = DisplayMode::Window; }},
        {"--headless", [&] { options.display = DisplayMode::Headless; }},
        {"--verbose", [&] { options.verbose = true; }},
        {"--manual-clock", [&] { options.manualClock = true; }},
        {"--help", [&] { options.help = true; }},
        {"-h", [&] { options.help = true; }},
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> value;
        // Only arguments starting with -- are split, at the first =: "--settings=a=b" gives the
        // value "a=b", while "-h=x" stays whole and is an unknown flag.
        if (auto equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
        }
        // The name goes into seen before any lookup, so a repeat is refused before its value is
        // looked at.
        if (!seen.insert(flag == "-h" ? "--help" : flag).second) {
            return fail(flag + " is given twice");
        }
        if (auto sw = switches.find(flag); sw != switches.end()) {
            // A switch given as "--verbose=yes" is refused instead of having its value ignored.
            if (value) return fail(flag + " takes no value");
            sw->second();
            continue;
        }
        auto taking = valued.find(flag);
        if (taking == valued.end()) {
            // Arguments not starting with a dash are reported as stray arguments, and the rest as
            // unknown flags.
            if (flag.rfind("-", 0) != 0) return fail("unexpected argument \"" + flag + "\"");
            return fail("unknown flag " + flag);
        }
        if (!value) {
            // "--settings --verbose" lost its value rather than naming a file "--verbose".
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
                return fail(flag + " needs a value");
            }
            // The next argument is taken as the value and skipped by the loop. A lone dash passes
            // the check above, so "--script -" reads standard input.
            value = arguments[++i];
        }
        // Reached by "--settings=" or by an empty next argument, so handlers never see an empty
        // value.
        if (value->empty()) return fail(flag + " needs a value");
        if (auto problem = taking->second(*value)) {
            return fail(flag + " " + *value + ": " + *problem);
        }
    }
    // Checked after the loop from seen, so the two flags refuse each other in either order.
    if (seen.count("--window") && seen.count("--headless")) {
        return fail("--window and --headless exclude each other");
    }
    // Nothing but a script moves a manual clock, and a window's loop runs on the real one.
    if (options.manualClock && (!options.script || options.display != DisplayMode::Headless)) {
        return fail("--manual-clock needs --script and --headless");
    }
    return options;
}
