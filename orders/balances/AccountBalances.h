#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/RequestSequence.h"

// The two segments of the balances screen.
enum class AccountSegment { Personal = 0, Company = 1 };

// What the balances screen knows of the member's two cash accounts. Each segment has a store of
// its own, so a top-up button hands on its own account's balance whichever answer came last;
// and each counts its requests, so an answer that a newer request of its segment overtook is
// dropped.
class AccountBalances {
public:
    // Counts a request of `segment` as sent; answers its ticket.
    uint64_t send(AccountSegment segment);
    // Whether `ticket` is the latest request of `segment`.
    bool isLatest(AccountSegment segment, uint64_t ticket) const;

    void store(AccountSegment segment, nlohmann::json results);
    // The results of the segment's last good answer; an empty object before one.
    const nlohmann::json& account(AccountSegment segment) const;
    // The balance a top-up starts from: "account_val" as received; none when it is null or
    // missing, for then there is no account to top up.
    std::optional<nlohmann::json> topUpBalance(AccountSegment segment) const;

    // The personal balance as its panel shows it: "￥" and the amount to the cent, exactly as
    // sent ("12345678.9" shows ￥12345678.90); empty when "account_val" is null or no amount.
    static std::string personalBalanceText(const nlohmann::json& results);

private:
    struct Store {
        nlohmann::json account = nlohmann::json::object();
        RequestSequence requests;
    };
    Store& of(AccountSegment segment);
    const Store& of(AccountSegment segment) const;

    Store personal_;
    Store company_;
};
