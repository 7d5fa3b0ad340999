#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "HeldAnswer.h"
#include "ScreenFixture.h"
#include "SiteList.h"
#include "TestFolders.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/cache/StationProductType.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Calendar.h"
#include "meetings/RegisterControllers.h"
#include "orders/RegisterControllers.h"
#include "ui/ControllerRegistry.h"

using testsupport::siteList;

// The meeting-room and marketplace screens on a 320 x 568 stack against the fake gateway, on a
// manual clock at 2026-03-10 10:10 in a zone without daylight saving, with a driver that taps,
// picks and reads as a person would; every failure names the screen as it was.
class MeetingsScreenFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        at(2026, 3, 10, 10, 10);
        orders::registerControllers();
        meetings::registerControllers();
    }

    void at(int year, int month, int day, int hour, int minute) {
        auto wall = foundation::Calendar::date(year, month, day, hour, minute);
        ASSERT_TRUE(wall);
        clock->setWall(*wall);
    }

    // The cache and the booking state as the home page leaves them when it opens the search.
    static void cacheSites(const std::string& city = "北京",
                           const std::string& site = "Quorin 国贸大厦") {
        auto& cache = ProjectListData::shareInstance();
        cache.getCityListWithResponseResults(siteList());
        cache.setNowHomePageSelectedCityName(city);
        cache.setNowHomePageSelectedProjectName(site);
        BookStationShareData::shareInstance().setStationProductType(MeetingRoom);
    }
    static void signIn() {
        QNRequestManager::sharedManager().setAccessToken("token-1");
        QNLoginStatus::sharedInstance().setUserInfo(
            nlohmann::json{{"user_id", 10001}, {"user_name", "张三"}, {"phone", "13800000000"}});
    }

    bool shows(const std::string& text) const { return driver->findText(text).ok(); }
    std::string screen() const { return driver->screenAsText(); }

    ScopedEnvironment zone{"TZ", "CST-8"};
};
