/*
 * Stands in for the WeChat library by writing each call to the log. Its only state is weChat_,
 * fixed at construction, which decides whether WeChat counts as installed and whether shares are
 * taken.
 */
#include "core/platformlibs/LoggingWeChatApi.h"

#include "foundation/Log.h"
#include "net/UrlForLog.h"

bool LoggingWeChatApi::registerApp(const std::string& appId, const std::string& description) {
    // The app id itself never reaches the log, only whether one was given, and registration always
    // reports success.
    foundation::log("WeChat: register app ({}, description \"{}\")",
                    appId.empty() ? "no app id" : "app id set", description);
    return true;
}

bool LoggingWeChatApi::handleOpenURL(const std::string& url, WeChatApiDelegate*) {
    // The query may carry a payment result or a code: only where the URL points is logged.
    foundation::log("WeChat: not a WeChat URL: {}", net::urlForLog(url));
    // Every URL is refused, so the delegate is never called.
    return false;
}

bool LoggingWeChatApi::isWXAppInstalled() {
    bool installed = weChat_ == WeChat::Installed;
    foundation::log("WeChat: installed? {}", installed ? "yes" : "no");
    return installed;
}

bool LoggingWeChatApi::sendReq(const WeChatSendMessageRequest& request) {
    // Only the installed mode takes a share. Either way the title, the page's log-safe address and
    // the scene number (0 chat, 1 timeline) are logged.
    if (weChat_ == WeChat::Installed) {
        foundation::log("WeChat: shared \"{}\" ({}) to scene {}", request.message.title,
                        net::urlForLog(request.message.webpageUrl),
                        static_cast<int>(request.scene));
        return true;
    }
    foundation::log("WeChat: cannot share \"{}\" ({}) to scene {}: WeChat is not installed",
                    request.message.title, net::urlForLog(request.message.webpageUrl),
                    static_cast<int>(request.scene));
    return false;
}
