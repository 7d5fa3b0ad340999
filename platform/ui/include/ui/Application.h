#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/ApplicationDelegate.h"

namespace ui {

class Window;

enum class ApplicationState { NotLaunched, Active, Background };

// The process's application object: it owns the delegate, knows the key window and turns the
// program's life events (launch, background, foreground, a URL) into delegate calls.
// Main thread only.
class Application {
public:
    static Application& shared();

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);
    ApplicationDelegate* delegate() const { return delegate_.get(); }
    std::shared_ptr<ApplicationDelegate> sharedDelegate() const { return delegate_; }
    ApplicationState state() const { return state_; }

    // Launch: didFinishLaunching, then didBecomeActive. Answers the delegate's answer (false
    // without a delegate). A second launch does nothing and answers false.
    bool launch();
    void enterBackground();  // willResignActive, didEnterBackground
    void enterForeground();  // willEnterForeground, didBecomeActive
    void terminate();
    // A URL that opens the app; false without a delegate.
    bool openURL(const std::string& url, const std::string& sourceApplication = "");

    // What opens a URL outside the app: the telephone for "tel:", a browser for a web address.
    using UrlOpener = std::function<bool(const std::string& url)>;
    // The program or a test names one; without one a URL is only written to the log, as on a
    // system with nothing to open it with, and counts as opened.
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    // Hands `url` over; answers whether it was opened.
    bool openExternalURL(const std::string& url);

    // The window made key last (held weakly: whoever built it owns it).
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }

    // Forgets the delegate, the key window, the state and the URL opener (tests start afresh).
    void reset();

private:
    friend class Window;
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::weak_ptr<Window> keyWindow_;
    ApplicationState state_ = ApplicationState::NotLaunched;
    UrlOpener urlOpener_;
};

}  // namespace ui
