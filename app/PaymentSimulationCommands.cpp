/*
 * Adds the wallet and card script commands through one helper. Each checker accepts a single word
 * only when it exactly matches one of the outcomes of its kind. Running the command hands that
 * word to the given chooser member of the shared PaymentSimulation.
 */
#include "PaymentSimulationCommands.h"

#include <functional>
#include <string>
#include <vector>

#include "core/platformlibs/PaymentSimulation.h"
#include "driver/ScriptRunner.h"

namespace {

// Puts | between words: {"success","cancel"} gives "success|cancel", and an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : "|") + word;
    return text;
}

void addChoice(driver::ScriptRunner& runner, const std::string& name,
               const std::vector<std::string>& outcomes,
               bool (PaymentSimulation::*choose)(const std::string&)) {
    std::string usage = name + " takes one of " + joined(outcomes);
    runner.addCommand(
        name,
        [outcomes, usage](const driver::ScriptCommand& c) -> std::optional<std::string> {
            if (!c.takes({driver::ScriptArgument::Kind::Word})) return usage;
            for (const auto& outcome : outcomes) {
                if (c.arguments[0].value == outcome) return std::nullopt;
            }
            return usage;
        },
        [choose](const driver::ScriptCommand& c,
                 driver::ScriptRunner&) -> foundation::Result<void> {
            (PaymentSimulation::shared().*choose)(c.arguments[0].value);
            // The word is passed on without a second check against the outcomes.
            return {};
        });
}

}  // namespace

void addPaymentSimulationCommands(driver::ScriptRunner& runner) {
    addChoice(runner, "wallet", PaymentSimulation::walletOutcomes(),
              &PaymentSimulation::chooseWalletOutcome);
    addChoice(runner, "card", PaymentSimulation::cardOutcomes(),
              &PaymentSimulation::chooseCardOutcome);
}
