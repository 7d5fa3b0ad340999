#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platformlibs/WeChatApi.h"
#include "core/platformlibs/WeChatApiDelegate.h"

namespace testsupport {

// A WeChat library that records every call (in its own order and, when given, in a journal
// shared with other doubles) and answers as the test sets it up.
class RecordingWeChatApi : public WeChatApi {
public:
    explicit RecordingWeChatApi(std::shared_ptr<std::vector<std::string>> journal = nullptr)
        : journal_(journal ? std::move(journal) : std::make_shared<std::vector<std::string>>()) {}

    struct Registration {
        std::string appId;
        std::string description;
    };

    bool registerApp(const std::string& appId, const std::string& description) override {
        registrations.push_back({appId, description});
        journal_->push_back("wechat.registerApp");
        return true;
    }
    bool handleOpenURL(const std::string& url, WeChatApiDelegate* delegate) override {
        handledUrls.push_back(url);
        journal_->push_back("wechat.handleOpenURL " + url);
        if (delegate && responseForUrls) delegate->onResp(*responseForUrls);
        return handles;
    }
    bool isWXAppInstalled() override { return installed; }
    bool sendReq(const WeChatSendMessageRequest& request) override {
        sent.push_back(request);
        journal_->push_back("wechat.sendReq");
        return installed;
    }

    // Set up by the test.
    bool installed = false;
    bool handles = false;
    std::optional<WeChatResponse> responseForUrls;

    // Recorded.
    std::vector<Registration> registrations;
    std::vector<std::string> handledUrls;
    std::vector<WeChatSendMessageRequest> sent;
    const std::vector<std::string>& journal() const { return *journal_; }

private:
    std::shared_ptr<std::vector<std::string>> journal_;
};

}  // namespace testsupport
