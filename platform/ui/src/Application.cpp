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
    state_ = ApplicationState::Active;
    auto delegate = delegate_;  // the delegate may replace itself while launching
    if (!delegate) return false;
    bool launched = delegate->didFinishLaunching(*this);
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
    if (auto delegate = delegate_) delegate->willTerminate(*this);
}

bool Application::openURL(const std::string& url, const std::string& sourceApplication) {
    auto delegate = delegate_;
    return delegate ? delegate->openURL(*this, url, sourceApplication) : false;
}

bool Application::openExternalURL(const std::string& url) {
    if (urlOpener_) return urlOpener_(url);
    foundation::log("open URL {}", url);
    return true;
}

void Application::reset() {
    urlOpener_ = nullptr;
    delegate_.reset();
    keyWindow_.reset();
    state_ = ApplicationState::NotLaunched;
}

}  // namespace ui
