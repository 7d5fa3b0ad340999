/*
 * Holds the member's next choice for the simulated wallet and card screens in one process-wide
 * object. A choose call checks the word against its kind's list and stores it under the mutex. The
 * matching take call reads it once and clears it, so a later take with nothing chosen falls back
 * to success.
 */
#include "core/platformlibs/PaymentSimulation.h"

#include <algorithm>

namespace {

bool oneOf(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

PaymentSimulation& PaymentSimulation::shared() {
    // A function-local static is built once, on first use, and C++ makes that construction
    // thread-safe.
    static PaymentSimulation simulation;
    return simulation;
}

const std::vector<std::string>& PaymentSimulation::walletOutcomes() {
    // Only the wallet list holds "processing", so chooseCardOutcome("processing") returns false.
    static const std::vector<std::string> words{kSuccess, "cancel", "fail", "processing"};
    return words;
}

const std::vector<std::string>& PaymentSimulation::cardOutcomes() {
    static const std::vector<std::string> words{kSuccess, "cancel", "fail"};
    return words;
}

bool PaymentSimulation::chooseWalletOutcome(const std::string& outcome) {
    // The word is checked before the lock is taken, since the lists are immutable statics that
    // need no lock to read.
    if (!oneOf(walletOutcomes(), outcome)) return false;
    std::lock_guard lock(mutex_);
    wallet_ = outcome;
    return true;
}

bool PaymentSimulation::chooseCardOutcome(const std::string& outcome) {
    if (!oneOf(cardOutcomes(), outcome)) return false;
    std::lock_guard lock(mutex_);
    card_ = outcome;
    return true;
}

std::string PaymentSimulation::takeWalletOutcome() {
    std::lock_guard lock(mutex_);
    // Reading and clearing under one lock keeps two takes from both getting one choice. After
    // chooseWalletOutcome("cancel"), the first take gives "cancel" and the next gives "success".
    std::string outcome = wallet_.value_or(kSuccess);
    wallet_.reset();
    return outcome;
}

std::string PaymentSimulation::takeCardOutcome() {
    std::lock_guard lock(mutex_);
    std::string outcome = card_.value_or(kSuccess);
    card_.reset();
    return outcome;
}

void PaymentSimulation::reset() {
    std::lock_guard lock(mutex_);
    wallet_.reset();
    card_.reset();
}
