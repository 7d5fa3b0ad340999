#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What the member does next in the demo gateway's simulated wallet app and card screen, which
// stand in for the real ones where the program runs without them. Each choice holds for the
// next payment of its kind only; then the member pays again ("success").
class PaymentSimulation {
public:
    static constexpr const char* kSuccess = "success";

    static PaymentSimulation& shared();
    PaymentSimulation(const PaymentSimulation&) = delete;
    PaymentSimulation& operator=(const PaymentSimulation&) = delete;

    // The words the simulation routes take: "success", "cancel", "fail", "processing" (wallet
    // only).
    static const std::vector<std::string>& walletOutcomes();
    static const std::vector<std::string>& cardOutcomes();

    // False, changing nothing, for a word that is not one of the kind's outcomes.
    bool chooseWalletOutcome(const std::string& outcome);
    bool chooseCardOutcome(const std::string& outcome);
    // The choice for the payment starting now; the next one pays again.
    std::string takeWalletOutcome();
    std::string takeCardOutcome();

    // Back to paying (tests).
    void reset();

    // Where the stand-ins post: the gateway host followed by these.
    static constexpr const char* kWalletRoute = "/simulation/wallet";
    static constexpr const char* kCardRoute = "/simulation/card";
    // What became of a card transaction whose answer was lost.
    static constexpr const char* kCardResultRoute = "/simulation/card/result";

private:
    PaymentSimulation() = default;
    std::mutex mutex_;
    std::optional<std::string> wallet_;
    std::optional<std::string> card_;
};
