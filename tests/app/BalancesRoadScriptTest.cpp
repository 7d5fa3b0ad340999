// The top-up road of the demo (examples/balances.txt) played by the program against the demo
// gateway on loopback: the personal balance grows by the wallet's top-up and the company's by
// the card's, each to the cent. And the script command that opens a screen by its class name.
#include <sstream>

#include "DemoGatewayRoad.h"
#include "Program.h"
#include "ScreenCommands.h"
#include "ScreenFixture.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "render/Snapshot.h"
#include "ui/ControllerRegistry.h"

using nlohmann::json;

class BalancesRoadScript : public DemoGatewayRoad {
protected:
    // What the whole road leaves in the gateway.
    void expectBothTopUpsPaid();
};

// On a small and a large phone, each against a gateway of its own.
TEST_F(BalancesRoadScript, BothTopUpsRaiseTheirBalancesExactly) {
    for (const std::string screen : {"320x568", "414x896"}) {
        SCOPED_TRACE(screen);
        if (screen != "320x568") restartGateway();
        EXPECT_EQ(ask("QN_APP_PERSON_ACCOUNT", json::object())["account_val"], "1280.50");
        EXPECT_EQ(ask("QN_APP_SCORE_SUM", json::object())["account_val"], "52000.00");
        auto snapshots = folder.path() / ("balances-" + screen);
        auto outcome = playExample("balances.txt", snapshots, screen);
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        for (const char* name :
             {"b01-personal-balance.png", "b02-company-account.png", "b03-top-up.png",
              "b04-top-up-bill.png", "b05-personal-grown.png", "b06-company-grown.png"}) {
            EXPECT_TRUE(render::Snapshot::readPng(snapshots / name).ok()) << name;
        }
        expectBothTopUpsPaid();
    }
}

void BalancesRoadScript::expectBothTopUpsPaid() {
    EXPECT_EQ(ask("QN_APP_PERSON_ACCOUNT", json::object())["account_val"], "1780.50");
    EXPECT_EQ(ask("QN_APP_SCORE_SUM", json::object())["account_val"], "52088.80");
    // Each top-up is one movement of its account, paid by the way the script chose.
    json records = ask("QN_APP_SCORE_DETAIL", json::object());
    int topUps = 0;
    for (const json& record : records) {
        if (record["record_type"] != "RECHARGE") continue;
        ++topUps;
        if (record["account_type"] == "PERSONAL_CASH") {
            EXPECT_EQ(record["amount"], "500.00");
            EXPECT_EQ(record["pay_type"], "Alipay");
        } else {
            EXPECT_EQ(record["account_type"], "COMPANY_CASH");
            EXPECT_EQ(record["amount"], "88.80");
            EXPECT_EQ(record["pay_type"], "UnionPay");
        }
    }
    EXPECT_EQ(topUps, 2) << records;
}

TEST(ScreenCommands, AScriptWithoutAClassNameIsRefusedBeforeLaunch) {
    TempFolder folder;
    for (const char* text : {"open-screen\n", "open-screen @MyQNOrderAccountViewController\n"}) {
        SCOPED_TRACE(text);
        auto script = folder.write("script.txt", text);
        std::ostringstream out, err;
        EXPECT_EQ(Program::run({"--headless", "--script", script.string()}, out, err),
                  Program::kExitUsage);
        EXPECT_EQ(err.str().rfind("quorin: script line 1: open-screen takes \"CLASS\"", 0), 0u)
            << err.str();
    }
}

class ScreenCommandsScript : public ScreenFixture {
protected:
    std::optional<driver::ScriptFailure> play(const std::string& text) {
        driver::ScriptRunner runner(*driver);
        addScreenCommands(runner);
        auto script = driver::ScriptParser::parse(text);
        EXPECT_TRUE(script.ok());
        return runner.run(script.value());
    }
};

TEST_F(ScreenCommandsScript, PushesANewScreenOfTheRegisteredClassOrSaysThereIsNone) {
    auto failure = play("open-screen \"NoSuchViewController\"\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "no screen is registered as \"NoSuchViewController\"");
    EXPECT_EQ(topScreen(), root);

    int made = 0;
    ui::ControllerRegistry::shared().registerController("StandInViewController", [&made] {
        ++made;
        return std::make_shared<ui::ViewController>();
    });
    failure =
        play("open-screen \"StandInViewController\"\nopen-screen \"StandInViewController\"\n");
    EXPECT_FALSE(failure) << failure->message();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
}
