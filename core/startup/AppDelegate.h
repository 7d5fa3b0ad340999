#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/platformlibs/WeChatApiDelegate.h"
#include "core/shell/SideBarHost.h"
#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/Window.h"

class SideBarViewController;

// The application's delegate: it builds the whole shell at launch (the window, the bars' look,
// the language, the six tab roots in their stacks, the side-bar container with five of them),
// registers the app with WeChat, hands URLs that reopen the app to the wallet and WeChat
// libraries, and refreshes the home page when the app comes back to the foreground. The tab
// roots belong to the layers above core: it makes them by class name, so the program registers
// every layer's screens before launch. Main thread only; it lives as long as the process.
class AppDelegate : public ui::ApplicationDelegate, public WeChatApiDelegate, public SideBarHost {
public:
    static constexpr const char* kWeChatDescription = "demo 2.0";
    static constexpr const char* kWalletResultHost = "safepay";

    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const nlohmann::json& launchOptions);
    // Always true: the platform is told the URL was taken.
    bool applicationOpenURLSourceApplicationAnnotation(ui::Application& application,
                                                       const std::string& url,
                                                       const std::string& sourceApplication,
                                                       const nlohmann::json& annotation);
    // The older hand-back: WeChat's answer.
    bool applicationHandleOpenURL(ui::Application& application, const std::string& url);
    void applicationWillResignActive(ui::Application& application);
    void applicationDidEnterBackground(ui::Application& application);
    void applicationWillEnterForeground(ui::Application& application);
    void applicationDidBecomeActive(ui::Application& application);
    void applicationWillTerminate(ui::Application& application);

    void onResp(const WeChatResponse& response) override;

    const std::shared_ptr<ui::Window>& window() const { return window_; }
    std::shared_ptr<SideBarViewController> mainController() const override {
        return mainController_;
    }

    // ui::ApplicationDelegate
    bool didFinishLaunching(ui::Application& application) override;
    void willEnterForeground(ui::Application& application) override;
    void didEnterBackground(ui::Application& application) override;
    void didBecomeActive(ui::Application& application) override;
    void willResignActive(ui::Application& application) override;
    void willTerminate(ui::Application& application) override;
    bool openURL(ui::Application& application, const std::string& url,
                 const std::string& sourceApplication) override;

private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<SideBarViewController> mainController_;
};
