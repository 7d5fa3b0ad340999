/*
 * Implements a process-wide application that moves through NotLaunched, Active and Background,
 * calling the delegate's hooks at each step, and routes URLs. Each transition first checks the
 * current state, so calls made in the wrong state do nothing. Apps register under a lowercased
 * scheme. openExternalURL gives a URL to the matching handler, otherwise to urlOpener_, otherwise
 * just logs it. reset returns everything to the unlaunched state.
 */
#include "ui/Application.h"

#include "foundation/Log.h"

namespace ui {

Application& Application::shared() {
    static Application application;
    return application;
}

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
}

bool Application::launch() {
    if (state_ != ApplicationState::NotLaunched) return false;
    // The state is set before the delegate is checked, so any later launch call returns false,
    // whatever the first one did.
    state_ = ApplicationState::Active;
    auto delegate = delegate_;  // the delegate may replace itself while launching
    if (!delegate) return false;
    bool launched = delegate->didFinishLaunching(*this);
    // didBecomeActive runs even when didFinishLaunching returns false.
    delegate->didBecomeActive(*this);
    return launched;
}

void Application::enterBackground() {
    if (state_ != ApplicationState::Active) return;
    state_ = ApplicationState::Background;
    if (auto delegate = delegate_) {
        delegate->willResignActive(*this);
        delegate->didEnterBackground(*this);
    }
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Active;
    if (auto delegate = delegate_) {
        delegate->willEnterForeground(*this);
        delegate->didBecomeActive(*this);
    }
}

void Application::terminate() {
    // Only notifies the delegate; the state is left as it was.
    if (auto delegate = delegate_) delegate->willTerminate(*this);
}

bool Application::openURL(const std::string& url, const std::string& sourceApplication) {
    auto delegate = delegate_;
    return delegate ? delegate->openURL(*this, url, sourceApplication) : false;
}

namespace {

// The scheme of a URL in lower case; empty when it has none ("scheme:" with a letter first,
// then letters, digits, "+", "-" or ".").
std::string schemeOf(const std::string& url) {
    // "Mail+X:foo" yields "mail+x", while "1ab:x", ":x" and "noscheme" all yield "".
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // The first character must be a letter; later ones may also be a digit, "+", "-" or ".".
        if (!letter && (i == 0 || !other)) return "";
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

void Application::installApp(const std::string& scheme, UrlHandler handler) {
    if (scheme.empty() || !handler) return;
    // Keys are lowercased to match schemeOf, so "HTTP" and "http" name the same app; a later
    // install replaces an earlier one.
    apps_[lowered(scheme)] = std::move(handler);
}

void Application::removeApp(const std::string& scheme) {
    apps_.erase(lowered(scheme));
}

bool Application::canOpenURL(const std::string& url) const {
    std::string scheme = schemeOf(url);
    return !scheme.empty() && apps_.count(scheme) > 0;
}

bool Application::openExternalURL(const std::string& url) {
    std::string scheme = schemeOf(url);
    // installApp rejects empty schemes, so a URL without a scheme goes straight to the fallbacks.
    auto it = scheme.empty() ? apps_.end() : apps_.find(scheme);
    if (it != apps_.end()) {
        auto handler = it->second;  // the handler may install or remove apps
        handler(url);
        return true;
    }
    if (urlOpener_) return urlOpener_(url);
    foundation::log("open URL {}", url);
    // With no handler and no opener, the URL is only logged, yet it counts as opened.
    return true;
}

void Application::reset() {
    urlOpener_ = nullptr;
    delegate_.reset();
    keyWindow_.reset();
    state_ = ApplicationState::NotLaunched;
    apps_.clear();
}

}  // namespace ui
