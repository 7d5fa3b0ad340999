#pragma once

#include <string>

namespace ui {

// Words the toolkit shows of its own accord.
enum class SystemText {
    Back,        // the back button when the screen below has no title
    MyLocation,  // the map's mark of the device's own position
};

// The toolkit's own words in the application's preferred language, as the phone shows its
// system texts in the language the app runs in: the app names its language when it chooses it
// ("zh", "zh-Hans", "en", ...). Chinese for any "zh" code, English otherwise and before the app
// says. Main thread only.
class SystemTexts {
public:
    static void setPreferredLanguage(const std::string& code);
    static const std::string& preferredLanguage();
    static std::string text(SystemText which);
};

}  // namespace ui
