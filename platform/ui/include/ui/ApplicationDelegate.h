#pragma once

#include <string>

namespace ui {

class Application;

// What the program's application object reports to the app. All calls come on the main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Builds the window and the first screens; answers whether launching succeeded.
    virtual bool didFinishLaunching(Application& application) = 0;
    virtual void willEnterForeground(Application&) {}
    virtual void didEnterBackground(Application&) {}
    virtual void didBecomeActive(Application&) {}
    virtual void willResignActive(Application&) {}
    virtual void willTerminate(Application&) {}
    // A URL that reopens the app; answers whether it was handled.
    virtual bool openURL(Application&, const std::string& /*url*/,
                         const std::string& /*sourceApplication*/) {
        return false;
    }
};

}  // namespace ui
