#pragma once

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "camera/Camera.h"
#include "camera/QrCodeDrawing.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"

// The community screens' fixture: a window with a navigation stack over a root screen (see
// ScreenFixture), a signed-in member, and a camera that can be shown a QR code.
class CommunityFixture : public ScreenFixture {
protected:
    static constexpr const char* kToken = "token-of-13800000000";

    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
    }

    static void signIn() {
        QNRequestManager::sharedManager().setAccessToken(kToken);
        QNLoginStatus::sharedInstance().setUserInfo(nlohmann::json{{"user_id", "U1001"},
                                                                   {"account", "13800000000"},
                                                                   {"phone", "13800000000"},
                                                                   {"company_name", "星河互动"}});
    }

    // Holds a printed code that carries `text` before the capturing camera and lets the loop
    // run until the scanner has acted on it.
    void scan(const std::string& text) {
        auto frame = camera::QrCodeDrawing::draw(text);
        ASSERT_TRUE(frame);
        ASSERT_TRUE(camera::Camera::shared().deliver(*frame)) << "no scanner is capturing";
        settle();
    }

    // The shown alert's title, message and buttons as one line, or "" without one.
    std::string alertLine() const {
        auto shown = alert();
        if (!shown) return "";
        std::string line = shown->title + " | " + shown->message + " |";
        for (auto& b : shown->buttons) line += " [" + b + "]";
        return line;
    }
};
