#pragma once

// A road of the demo played by the program itself (`quorin --headless --script ...`) against
// the demo gateway on loopback, and the gateway's own word asked afterwards as the demo member.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "AskGateway.h"
#include "ChildProgram.h"
#include "CoreFixture.h"
#include "DemoGateway.h"
#include "core/login/LoginExchange.h"

class DemoGatewayRoad : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        auto problem = demo.start();
        ASSERT_FALSE(problem) << *problem;
        installSettings(demo.baseAddress());
    }
    void TearDown() override {
        CoreFixture::TearDown();
        demo.stop();
    }

    // Plays examples/<script> headless on a phone of the size given, on the manual clock (so
    // that animations take no real time), its snapshots going to `snapshots`; each size keeps
    // its data in a folder of its own. `more` are further flags.
    ChildOutcome playExample(const std::string& script, const std::filesystem::path& snapshots,
                             const std::string& screen = "320x568",
                             const std::vector<std::string>& more = {}) {
        return playScript(std::string(QUORIN_SOURCE_DIR "/examples/") + script, snapshots, screen,
                          more);
    }
    ChildOutcome playScript(const std::filesystem::path& script,
                            const std::filesystem::path& snapshots,
                            const std::string& screen = "320x568",
                            const std::vector<std::string>& more = {}) {
        std::vector<std::string> arguments{
            "--headless",  "--manual-clock",
            "--gateway",   demo.baseAddress(),
            "--screen",    screen,
            "--data-dir",  (folder.path() / ("data-" + screen)).string(),
            "--script",    script.string(),
            "--snapshots", snapshots.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runChild(QUORIN_PROGRAM, arguments, folder.path());
    }

    // A gateway started afresh with the shipped data, so that a road plays again from its start.
    void restartGateway() {
        demo.stop();
        auto problem = demo.start();
        ASSERT_FALSE(problem) << *problem;
        installSettings(demo.baseAddress());
        QNRequestManager::sharedManager().setAccessToken(std::nullopt);
    }

    // The gateway's own word, asked as the demo member.
    nlohmann::json ask(const std::string& service, const nlohmann::json& parameters) {
        if (!QNRequestManager::sharedManager().accessToken()) {
            // The exchange blocks: it runs on a thread of its own, as the app runs it.
            std::thread([] {
                LoginExchange::requestAccessToken(LoginExchange::requestCode(), "13800000000",
                                                  "demo1234");
            }).join();
        }
        return testsupport::ask(service, parameters);
    }

    TempFolder folder;
    DemoGateway demo;
};
