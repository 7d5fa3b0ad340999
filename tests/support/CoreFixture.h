#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "FakeGateway.h"
#include "core/cache/AppSetValue.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/config/AppSettings.h"
#include "core/gateway/QNRequestManager.h"
#include "core/language/Language.h"
#include "foundation/Bundle.h"
#include "foundation/RunLoop.h"
#include "foundation/SettingsFile.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertQueue.h"
#include "ui/AlertView.h"

// A cold start of the app's core against a fake gateway: a manual clock on the main loop, the
// source tree's resources, settings naming the fake gateway, user defaults in a fresh folder,
// Chinese texts, nothing signed in and every cache empty.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<foundation::ManualClock>();
        loop().setClock(clock);
        loop().adoptCurrentThread();
        foundation::Bundle::main().setResourcesDirectory(QUORIN_SOURCE_RESOURCES);
        dataDir = std::filesystem::temp_directory_path() /
                  ("quorin-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        foundation::UserDefaults::standard().setDirectory(dataDir);
        installSettings(gateway.baseUrl());
        Language::setLanguage(Language::kChinese);
        QNRequestManager::sharedManager().setAccessToken(std::nullopt);
        ProjectListData::shareInstance().reset();
        BookStationShareData::shareInstance().reset();
        AppSetValue::shareInstance().setShareMDictionary({});
    }

    void TearDown() override {
        settle();
        std::filesystem::remove_all(dataDir);
    }

    // Settings as the program would load them, with the gateway host given.
    static void installSettings(const std::string& host) {
        auto values = foundation::SettingsFile::read(
            std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "settings.json");
        ASSERT_TRUE(values.ok()) << values.error().describe();
        (*values)["gateway_host"] = host;
        auto settings = AppSettings::fromJson(*values, "test settings");
        ASSERT_TRUE(settings.ok()) << settings.error().describe();
        AppSettings::setCurrent(settings.value());
    }

    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }
    void settle() {
        std::string pending;
        EXPECT_TRUE(loop().settle(10, &pending)) << pending;
    }

    // Every plain message alert shown from now on (no title, one "OK"), each answered.
    std::vector<std::string> drainAlerts() {
        std::vector<std::string> messages;
        settle();
        while (auto alert = ui::AlertQueue::shared().current()) {
            EXPECT_EQ(alert->title(), "");
            EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
            messages.push_back(alert->message());
            alert->dismissWithButton(0);
            settle();
        }
        return messages;
    }

    testsupport::FakeGateway gateway;
    std::shared_ptr<foundation::ManualClock> clock;
    std::filesystem::path dataDir;
};
