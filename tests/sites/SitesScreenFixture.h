#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "HeldAnswer.h"
#include "ScreenFixture.h"
#include "core/cache/ProjectListData.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"
#include "meetings/RegisterControllers.h"
#include "orders/RegisterControllers.h"
#include "sites/RegisterControllers.h"
#include "ui/ControllerRegistry.h"

// The sites screens on a 320 x 568 stack against the fake gateway, with a driver that taps,
// picks and reads as a person would; every failure names the screen as it was.
class SitesScreenFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ui::ControllerRegistry::shared().reset();
        orders::registerControllers();
        meetings::registerControllers();
        sites::registerControllers();
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        ui::ControllerRegistry::shared().reset();
    }

    // Two cities: 北京 with two sites, 上海 with one.
    static nlohmann::json siteList() {
        auto row = [](const char* cityId, const char* city, const char* id, const char* site) {
            return nlohmann::json{{"city_id", cityId},
                                  {"city_name", city},
                                  {"project_id", id},
                                  {"project_name", site},
                                  {"project_large_imgs", nullptr}};
        };
        return nlohmann::json::array({row("110000", "北京", "P1101", "Quorin 望京中心"),
                                      row("110000", "北京", "P1102", "Quorin 国贸大厦"),
                                      row("310000", "上海", "P3101", "Quorin 陆家嘴")});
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

    void tap(const std::string& text) {
        auto tapped = driver->tapText(text);
        ASSERT_TRUE(tapped.ok()) << tapped.error().reason << "\n" << driver->screenAsText();
        settle();
    }
    // Taps the view of that outlet name.
    void tapNamed(const std::string& name) {
        auto tapped = driver->tap(name);
        ASSERT_TRUE(tapped.ok()) << tapped.error().reason << "\n" << driver->screenAsText();
        settle();
    }
    void tapRow(const std::string& text) {
        auto tapped = driver->tapRow(text);
        ASSERT_TRUE(tapped.ok()) << tapped.error().reason << "\n" << driver->screenAsText();
        settle();
    }
    // Turns the shown picker to `row` and confirms it.
    void pick(const std::string& row) {
        auto picked = driver->pick(row);
        ASSERT_TRUE(picked.ok()) << picked.error().reason << "\n" << driver->screenAsText();
        settle();
        tap("确定");
    }
    void pickDate(const std::string& date) {
        auto picked = driver->pickDate(date);
        ASSERT_TRUE(picked.ok()) << picked.error().reason << "\n" << driver->screenAsText();
        settle();
        tap("确定");
    }
    bool shows(const std::string& text) const { return driver->findText(text).ok(); }
    std::string screen() const { return driver->screenAsText(); }
};
