#pragma once

#include "core/platformlibs/WeChatApi.h"

// The program's WeChat library where no WeChat app exists: it writes each call to the log and
// answers as the library does when WeChat is not installed. Registering succeeds (it only
// records the app locally), no URL is WeChat's, and nothing can be shared.
class LoggingWeChatApi : public WeChatApi {
public:
    bool registerApp(const std::string& appId, const std::string& description) override;
    bool handleOpenURL(const std::string& url, WeChatApiDelegate* delegate) override;
    bool isWXAppInstalled() override;
    bool sendReq(const WeChatSendMessageRequest& request) override;
};
