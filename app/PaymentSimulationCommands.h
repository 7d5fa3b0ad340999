#pragma once

namespace driver {
class ScriptRunner;
}

// The script commands that choose what the member does next in the demo gateway's simulated
// wallet app and card screen, which stand in for the real ones in the program:
//   wallet success|cancel|fail|processing      card success|cancel|fail
// Each choice holds for the next payment of its kind (PaymentSimulation).
void addPaymentSimulationCommands(driver::ScriptRunner& runner);
