#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"
#include "member/RegisterControllers.h"
#include "ui/ControllerRegistry.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"

// The member centre's visits, entry records, managers, FAQ and events on a 320 x 568 stack
// against the fake gateway, the member signed in with a record like the gateway's.
class MemberListsFixture : public ScreenFixture {
protected:
    static constexpr const char* kToken = "member-token";

    void SetUp() override {
        ScreenFixture::SetUp();
        member::registerControllers();
        signIn();
    }

    static void signIn(nlohmann::json record = {{"user_id", "10001"},
                                                {"user_name", "演示会员"},
                                                {"phone", "13800000000"}}) {
        QNRequestManager::sharedManager().setAccessToken(kToken);
        QNLoginStatus::sharedInstance().setUserInfo(std::move(record));
    }

    std::vector<std::string> services() const {
        std::vector<std::string> codes;
        // Pictures are fetched too; only the services count here.
        for (auto& r : gateway.requests()) {
            if (!r.serviceCode().empty()) codes.push_back(r.serviceCode());
        }
        return codes;
    }
    static bool pulling(const ui::TableView& table) {
        return (table.refreshHeader() && table.refreshHeader()->isRefreshing()) ||
               (table.refreshFooter() && table.refreshFooter()->isRefreshing());
    }
    bool shows(const std::string& text) const { return driver->findText(text).ok(); }
    std::string screen() const { return driver->screenAsText(); }
    // Every alert's message, oldest first, each answered "OK".
    std::vector<std::string> alerts() { return drainAlerts(); }
    bool overlayShown(ui::ViewController& page) {
        return !ui::ProgressHUD::allFor(*page.view()).empty();
    }
};
