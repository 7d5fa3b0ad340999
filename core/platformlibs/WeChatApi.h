#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Image.h"

class WeChatApiDelegate;

// Where a shared page lands in WeChat.
enum class WeChatScene : int32_t { Session = 0, Timeline = 1 };

// A web page as WeChat shows it in a chat or on the timeline.
struct WeChatWebPageMessage {
    std::string title;
    std::string description;
    ui::ImagePtr thumbImage;  // none: shared without a thumbnail
    std::string webpageUrl;
};

struct WeChatSendMessageRequest {
    WeChatWebPageMessage message;
    bool textOnly = false;
    WeChatScene scene = WeChatScene::Session;
};

// The app's side of the WeChat client library: registration at start-up, URLs handed back when
// WeChat reopens the app, whether WeChat is installed, and sharing a web page.
//
// The process uses one instance, `current()`; tests put a recording one in its place. Main
// thread only.
class WeChatApi {
public:
    virtual ~WeChatApi() = default;

    virtual bool registerApp(const std::string& appId, const std::string& description) = 0;
    // Whether the URL was WeChat's; its report, if any, goes to `delegate` before this returns.
    virtual bool handleOpenURL(const std::string& url, WeChatApiDelegate* delegate) = 0;
    virtual bool isWXAppInstalled() = 0;
    // Whether the request could be handed to WeChat; the share's outcome comes later, if ever.
    virtual bool sendReq(const WeChatSendMessageRequest& request) = 0;

    // The logging stand-in until another instance is set.
    static std::shared_ptr<WeChatApi> current();
    // Null puts the logging stand-in back.
    static void setCurrent(std::shared_ptr<WeChatApi> api);
};
