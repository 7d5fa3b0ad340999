#pragma once

#include <string>

// What kind of request a WeChat response answers.
enum class WeChatResponseKind { SendMessage, Other };

// WeChat's report on a finished request, handed back when the member returns to the app.
struct WeChatResponse {
    WeChatResponseKind kind = WeChatResponseKind::Other;
    int errCode = 0;
    std::string errStr;
};

// Receives WeChat's reports while the library handles a URL that reopened the app.
class WeChatApiDelegate {
public:
    virtual ~WeChatApiDelegate() = default;
    virtual void onResp(const WeChatResponse& response) = 0;
};
