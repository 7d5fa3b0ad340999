// The script commands that choose what the member does in the simulated wallet and card.
#include <sstream>

#include "AppTestSupport.h"
#include "CoreFixture.h"
#include "PaymentSimulationCommands.h"
#include "Program.h"
#include "core/platformlibs/PaymentSimulation.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"

TEST(PaymentSimulationCommands, AScriptWithAnOutcomeTheSimulationDoesNotKnowIsRefusedBeforeLaunch) {
    TempFolder folder;
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wallet maybe\n",
         "quorin: script line 1: wallet takes one of success|cancel|fail|processing"},
        {"screen\ncard processing\n",
         "quorin: script line 2: card takes one of success|cancel|fail"},
        {"wallet\n", "quorin: script line 1: wallet takes one of success|cancel|fail|processing"},
        {"card \"fail\"\n", "quorin: script line 1: card takes one of success|cancel|fail"},
    };
    // SCOPED_TRACE tags each failure with its script, since one folder file is overwritten for
    // every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto script = folder.write("script.txt", c.script);
        std::ostringstream out, err;
        EXPECT_EQ(Program::run({"--headless", "--script", script.string()}, out, err),
                  Program::kExitUsage);
        EXPECT_EQ(err.str().rfind(c.error, 0), 0u) << err.str();
    }
}

class PaymentSimulationScript : public CoreFixture {};

// The runner gets the wallet and card commands and plays both lines. The simulation then holds one
// pending outcome per kind. Each take hands back the chosen outcome once, and the second wallet
// take gives "success", so a choice covers only the next payment of its kind.
TEST_F(PaymentSimulationScript, EachChoiceHoldsForTheNextPaymentOfItsKind) {
    driver::UiDriver driver;
    driver::ScriptRunner runner(driver);
    addPaymentSimulationCommands(runner);
    auto script = driver::ScriptParser::parse(std::string("wallet processing\ncard cancel\n"));
    ASSERT_TRUE(script.ok());
    auto failure = runner.run(script.value());
    EXPECT_FALSE(failure) << failure->message();
    auto& simulation = PaymentSimulation::shared();
    EXPECT_EQ(simulation.takeWalletOutcome(), "processing");
    EXPECT_EQ(simulation.takeCardOutcome(), "cancel");
    EXPECT_EQ(simulation.takeWalletOutcome(), "success");
}
