#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "HeldAnswer.h"
#include "ScreenFixture.h"
#include "SiteList.h"
#include "StandInScreens.h"
#include "core/cache/ProjectListData.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"
#include "core/shell/ScreenNames.h"
#include "orders/RegisterControllers.h"
#include "sites/RegisterControllers.h"
#include "ui/ControllerRegistry.h"

using testsupport::siteList;

// The sites screens on a 320 x 568 stack against the fake gateway, with a driver that taps,
// picks and reads as a person would; every failure names the screen as it was.
class SitesScreenFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        orders::registerControllers();
        // The meeting-room search belongs to meetings, above sites: a stand-in under its name.
        ui::ControllerRegistry::shared().registerController(ScreenNames::kMeetingRoom, [] {
            return std::make_shared<StandInScreen>(ScreenNames::kMeetingRoom);
        });
        sites::registerControllers();
    }

    // The cache as the home page leaves it when a booking starts.
    static void cacheSites(const std::string& city = "北京",
                           const std::string& site = "Quorin 国贸大厦") {
        auto& cache = ProjectListData::shareInstance();
        cache.getCityListWithResponseResults(siteList());
        cache.setNowHomePageSelectedCityName(city);
        cache.setNowHomePageSelectedProjectName(site);
    }
    static void signIn(nlohmann::json record = {{"user_id", "10001"},
                                                {"user_name", "张三"},
                                                {"phone", "13800000000"},
                                                {"email", "zhangsan@quorin.example"}}) {
        QNRequestManager::sharedManager().setAccessToken("token-1");
        QNLoginStatus::sharedInstance().setUserInfo(std::move(record));
    }

    bool shows(const std::string& text) const { return driver->findText(text).ok(); }
    std::string screen() const { return driver->screenAsText(); }
};
