#pragma once

// A question put to the gateway as the screens put it (the oauth route, with the token the app
// keeps), for a test that checks what the gateway holds after the member's taps. The answer is
// read as the screens read it, through ResponseHelper and the answer's own readers.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "foundation/RunLoop.h"

namespace testsupport {

// The answer to `service` once the loop settled; an empty one when the request failed, which
// fails the test.
inline GatewayAnswer askGateway(const std::string& service, const nlohmann::json& parameters) {
    GatewayAnswer answer;
    QNRequestManager::sharedManager().POSTAuthSrv(
        service, parameters,
        [&answer](const RequestOperation&, QNRequestManager::Answer a) { answer = std::move(a); },
        [service](const RequestOperation*, const foundation::Error& error) {
            ADD_FAILURE() << service << ": " << error.describe();
        });
    std::string pending;
    EXPECT_TRUE(foundation::RunLoop::main().settle(10, &pending)) << pending;
    return answer;
}

// The answer's results of any kind (null when none); an answer without the status "Y" fails
// the test.
inline nlohmann::json ask(const std::string& service, const nlohmann::json& parameters) {
    GatewayAnswer answer = askGateway(service, parameters);
    EXPECT_TRUE(ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer))
        << service << ": " << answer.logText();
    const nlohmann::json* results = answer.results();
    return results ? *results : nlohmann::json();
}

}  // namespace testsupport
