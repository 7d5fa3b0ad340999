/*
 * Each test runs ScreenFixture's setup and then signs in with demoRecord, setting a token on the
 * request manager and the record on the login status; record and signedIn read that login status
 * back for the test's checks.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"

// The account screens' tests: a member signed in with a record like the gateway's, and the
// gateway answering the refresh of that record.
class AccountScreenFixture : public ScreenFixture {
protected:
    static nlohmann::json demoRecord() {
        return {{"user_id", 10001},
                {"account", "13800000000"},
                {"phone", "13800000000"},
                {"user_name", "演示会员"},
                {"email", "demo@quorin.example"},
                {"identity_card_type", "ID_CARD"},
                {"identity_card_number", "110101199003071234"},
                {"company_name", "Quorin"},
                {"personal_img", nullptr}};
    }

    void SetUp() override {
        ScreenFixture::SetUp();
        // The sign-in comes after the base class's setup, so it is the last step before a test
        // body runs.
        signIn(demoRecord());
    }

    static void signIn(const nlohmann::json& record) {
        QNRequestManager::sharedManager().setAccessToken("member-token");
        QNLoginStatus::sharedInstance().setUserInfo(record);
    }
    // Gives a null json when the login status holds no user info.
    static nlohmann::json record() {
        return QNLoginStatus::sharedInstance().userInfo().value_or(nlohmann::json());
    }
    static bool signedIn() { return QNLoginStatus::sharedInstance().isLoggedIn(); }
};
