// The user defaults file in the app's data folder: read at every start, whatever a crash, a
// full disk or a person left in it.
#include <fstream>

#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "foundation/Files.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"

QUORIN_FUZZ_TARGET(UserDefaults) {
    // One capture lives across all runs and is emptied here, so only this input's log lines are
    // checked.
    static foundation::Log::Capture log;
    log.clear();
    auto folder = fuzz::scratchFolder() / "defaults";
    // Removing the folder first keeps a file or a .bad copy left by an earlier input from
    // affecting this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto file = folder / "UserDefaults.json";
    std::ofstream(file, std::ios::binary).write(input.data(), input.size());

    foundation::UserDefaults defaults(folder);
    auto parsed = foundation::Json::parse(input);
    // Only a JSON object counts as readable. For such an object every key's text must be found,
    // and any other input must be set aside below.
    bool readable = parsed.ok() && parsed->is_object();
    if (readable) {
        for (const auto& [key, value] : parsed->items()) {
            fuzz::check(defaults.stringForKey(key) == foundation::Json::text(*parsed, key),
                        "a text of the file is found by its key");
        }
    }
    for (const auto& line : log.lines()) {
        fuzz::checkNamesNothingOf(line, "the log names where the file is wrong, not what");
    }

    defaults.setString("savedLanguage", "zh");
    auto written = defaults.synchronize();
    fuzz::check(written.ok(), "the defaults are written whatever the file held");
    auto aside = folder / "UserDefaults.json.bad";
    // Once synchronize has run, the .bad copy exists exactly when the input was not a readable
    // object.
    fuzz::check(std::filesystem::exists(aside) == !readable, "an unreadable file is kept aside");
    if (!readable) {
        // Reading up to one byte more than the input lets a longer copy show up as different.
        auto kept = foundation::Files::read(aside, input.size() + 1);
        fuzz::check(kept.ok() && *kept == input, "the file kept aside is the file as it was");
    }

    // A fresh instance sees only what synchronize left on disk.
    foundation::UserDefaults again(folder);
    fuzz::check(again.stringForKey("savedLanguage") == "zh", "what was written reads back");
    if (readable) {
        for (const auto& [key, value] : parsed->items()) {
            // This key was just overwritten with "zh", so its old value is not expected.
            if (key == "savedLanguage") continue;
            fuzz::check(again.stringForKey(key) == foundation::Json::text(*parsed, key),
                        "the other values are kept as they were");
        }
    }
}
