#pragma once

#include <functional>
#include <map>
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
    ApplicationState state() const { return state_; }

    // Launch: didFinishLaunching, then didBecomeActive. Answers the delegate's answer (false
    // without a delegate). A second launch does nothing and answers false.
    bool launch();
    void enterBackground();  // willResignActive, didEnterBackground
    void enterForeground();  // willEnterForeground, didBecomeActive
    void terminate();
    // A URL that opens the app; false without a delegate.
    bool openURL(const std::string& url, const std::string& sourceApplication = "");

    // The apps the app may hand a URL to, each known by the URL scheme it takes ("iosamap").
    // The program installs stand-ins for those it pretends are there; tests install recording
    // ones. A handler gets the whole URL as it was opened.
    using UrlHandler = std::function<void(const std::string& url)>;
    void installApp(const std::string& scheme, UrlHandler handler);
    void removeApp(const std::string& scheme);
    // Whether an installed app takes the URL's scheme (letters compared in any case).
    bool canOpenURL(const std::string& url) const;

    // What opens any other URL outside the app: the telephone for "tel:", a browser for a web
    // address. The program or a test names one; without one such a URL is only written to the
    // log, as on a system with nothing to open it with, and counts as opened.
    using UrlOpener = std::function<bool(const std::string& url)>;
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    // Hands `url` to the installed app that takes its scheme, else to the opener; answers
    // whether it was opened.
    bool openExternalURL(const std::string& url);

    // The window made key last (held weakly: whoever built it owns it).
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }

    // Forgets the delegate, the key window, the state, the other apps and the URL opener (tests
    // start afresh).
    void reset();

private:
    friend class Window;
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::weak_ptr<Window> keyWindow_;
    ApplicationState state_ = ApplicationState::NotLaunched;
    std::map<std::string, UrlHandler> apps_;  // by lower-case scheme
    UrlOpener urlOpener_;
};

}  // namespace ui
