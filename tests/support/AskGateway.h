#pragma once

// A question put to the gateway as the screens put it (the oauth route, with the token the app
// keeps), for a test that checks what the gateway holds after the member's taps.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "foundation/RunLoop.h"

namespace testsupport {

// The whole answer to `service` once the loop settled; none when the request failed, which
// fails the test.
inline std::optional<nlohmann::json> askGateway(const std::string& service,
                                                const nlohmann::json& parameters) {
    std::optional<nlohmann::json> answer;
    QNRequestManager::sharedManager().POSTAuthSrv(
        service, parameters,
        [&answer](const RequestOperation&, QNRequestManager::Answer a) { answer = a.body(); },
        [service](const RequestOperation*, const foundation::Error& error) {
            ADD_FAILURE() << service << ": " << error.describe();
        });
    std::string pending;
    EXPECT_TRUE(foundation::RunLoop::main().settle(10, &pending)) << pending;
    return answer;
}

// The answer's results; an answer without the status "Y" fails the test.
inline nlohmann::json ask(const std::string& service, const nlohmann::json& parameters) {
    auto answer = askGateway(service, parameters);
    EXPECT_TRUE(answer && (*answer)["status"] == "Y")
        << service << ": " << answer.value_or(nullptr);
    return answer ? (*answer)["results"] : nlohmann::json();
}

}  // namespace testsupport
