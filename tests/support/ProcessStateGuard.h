#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MediaStateGuard.h"
#include "PlatformStateGuard.h"
#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/cache/AppSetValue.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/config/AppSettings.h"
#include "core/gateway/QNRequestManager.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/platformlibs/CardPaymentApi.h"
#include "core/platformlibs/PaymentSimulation.h"
#include "core/platformlibs/WalletApi.h"
#include "core/platformlibs/WeChatApi.h"
#include "core/widgets/NullDataView.h"
#include "foundation/UserDefaults.h"

// The one place that knows every process-wide instance of the app: the platform's (see
// PlatformStateGuard and MediaStateGuard) and the app's own. Made first in a fixture, it gives the
// test a cold start of the app: the source tree's resources, user defaults in a fresh folder of
// this test's own, no settings loaded, Chinese texts, the gateway client on its shared transport
// without a token, nobody signed in, every cache empty, no WeChat, wallet or card plug-in
// registered, the simulated payments paying and no empty-data overlay. When it goes it lets the
// loop settle, puts everything back and removes the folder.
class ProcessStateGuard {
public:
    ProcessStateGuard()
        : dataDirectory_(std::filesystem::temp_directory_path() /
                         ("quorin-test-" + std::to_string(::getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(dataDirectory_);
        std::filesystem::create_directories(dataDirectory_);
        resetApp();
        foundation::Bundle::main().setResourcesDirectory(QUORIN_SOURCE_RESOURCES);
        foundation::UserDefaults::standard().setDirectory(dataDirectory_);
        Language::setLanguage(Language::kChinese);
    }
    ~ProcessStateGuard() {
        PlatformStateGuard::drain();
        resetApp();
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory_, ignored);
    }
    ProcessStateGuard(const ProcessStateGuard&) = delete;
    ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;

    const std::shared_ptr<foundation::ManualClock>& clock() const { return media_.clock(); }
    // This test's own folder, where the user defaults live.
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

private:
    static void resetApp() {
        AppSettings::setCurrent(nullptr);
        QNRequestManager::sharedManager().setHttpClient(nullptr);
        QNLoginStatus::sharedInstance().logout();  // the token with the record
        ProjectListData::shareInstance().reset();
        BookStationShareData::shareInstance().reset();
        AppSetValue::shareInstance().setShareMDictionary({});
        AppProductLargeAndSmallClass::shareInstance().reset();
        WeChatApi::setCurrent(nullptr);
        WalletApi::setCurrent(nullptr);
        CardPaymentApi::setCurrent(nullptr);
        PaymentSimulation::shared().reset();
        NullDataView::reset();
    }

    MediaStateGuard media_;  // first made, last gone
    std::filesystem::path dataDirectory_;
};
