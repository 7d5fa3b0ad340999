#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FakeGateway.h"
#include "LongerThanAnyRequest.h"
#include "ProcessStateGuard.h"
#include "core/config/AppSettings.h"
#include "core/gateway/QNRequestManager.h"
#include "core/language/Language.h"
#include "foundation/Bundle.h"
#include "foundation/RunLoop.h"
#include "foundation/SettingsFile.h"
#include "ui/AlertQueue.h"
#include "ui/AlertView.h"

// A cold start of the app's core against a fake gateway (see ProcessStateGuard): a manual
// clock on the main loop, the source tree's resources, settings naming the fake gateway, user
// defaults in a fresh folder, Chinese texts, nothing signed in and every cache empty.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = state.clock();
        dataDir = state.dataDirectory();
        installSettings(gateway.baseUrl());
    }

    void TearDown() override { settle(); }

    // Settings as the program would load them, with the gateway host given.
    static void installSettings(const std::string& host) {
        auto values = foundation::SettingsFile::read(
            std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "settings.json");
        ASSERT_TRUE(values.ok()) << values.error().describe();
        (*values)["gateway_host"] = host;
        auto settings = AppSettings::fromJson(*values, "test settings");
        AppSettings::setCurrent(settings.value());
    }

    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }
    void settle() {
        std::string pending;
        EXPECT_TRUE(loop().settle(testsupport::kLongerThanAnyRequest, &pending)) << pending;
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

    ProcessStateGuard state;  // first made, last gone
    testsupport::FakeGateway gateway;
    std::shared_ptr<foundation::ManualClock> clock;
    std::filesystem::path dataDir;
};
