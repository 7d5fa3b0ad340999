#pragma once

#include <string>

#include "foundation/Result.h"

namespace ui {

// Words the toolkit shows of its own accord.
enum class SystemText {
    Back,        // the back button when the screen below has no title
    MyLocation,  // the map's mark of the device's own position
    // What a member reads of a failure (localizedDescription), one per foundation::ErrorKind
    // (a lost connection reads as one that could not be made).
    OperationFailed,
    CannotConnect,
    TimedOut,
    UnreadableAnswer,
    Delete,  // a list row's delete button, unless the list names it
    // The photo picker's titles over the photo library and the camera, and its way out.
    Photos,
    Camera,
    Cancel,
};

// The toolkit's own words in the application's preferred language, as the phone shows its
// system texts in the language the app runs in: the app names its language when it chooses it
// ("zh", "zh-Hans", "en", ...). Chinese for any "zh" code, English otherwise and before the app
// says. Main thread only.
class SystemTexts {
public:
    static void setPreferredLanguage(const std::string& code);
    static std::string text(SystemText which);
    // The sentence a member is shown for an error, by its kind and in the preferred language,
    // as the phone platform's errors describe themselves; the error's reason, which says what
    // happened in a developer's words, belongs in the log.
    static std::string localizedDescription(const foundation::Error& error);
};

}  // namespace ui
