#pragma once

#include "core/platformlibs/WeChatApi.h"

// The program's WeChat library where no WeChat app exists: it writes each call to the log.
// By default it answers as the library does when WeChat is not installed: registering succeeds
// (it only records the app locally), no URL is WeChat's, and nothing can be shared. Made as
// installed (the program's `--apps wechat`), it says WeChat is there and takes every share,
// which it writes to the log.
class LoggingWeChatApi : public WeChatApi {
public:
    enum class WeChat { Missing, Installed };
    explicit LoggingWeChatApi(WeChat weChat = WeChat::Missing) : weChat_(weChat) {}

    bool registerApp(const std::string& appId, const std::string& description) override;
    bool handleOpenURL(const std::string& url, WeChatApiDelegate* delegate) override;
    bool isWXAppInstalled() override;
    bool sendReq(const WeChatSendMessageRequest& request) override;

private:
    WeChat weChat_;
};
