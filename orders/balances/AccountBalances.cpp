/*
 * Keeps one store for the personal account and one for the company account, each with its latest
 * results and its own request sequence. send starts a request and returns a ticket. isLatest lets
 * a caller drop an answer overtaken by a later send before passing it to store.
 */
#include "orders/balances/AccountBalances.h"

#include "core/util/MoneyFormat.h"
#include "foundation/Json.h"

uint64_t AccountBalances::send(AccountSegment segment) {
    return of(segment).requests.begin();
}

bool AccountBalances::isLatest(AccountSegment segment, uint64_t ticket) const {
    return of(segment).requests.isLatest(ticket);
}

void AccountBalances::store(AccountSegment segment, nlohmann::json results) {
    of(segment).account = std::move(results);
}

const nlohmann::json& AccountBalances::account(AccountSegment segment) const {
    return of(segment).account;
}

std::optional<nlohmann::json> AccountBalances::topUpBalance(AccountSegment segment) const {
    const nlohmann::json* value = foundation::Json::member(account(segment), "account_val");
    // A missing "account_val" gives nullopt; otherwise the JSON value is returned unconverted.
    if (!value) return std::nullopt;
    return *value;
}

std::string AccountBalances::personalBalanceText(const nlohmann::json& results) {
    auto cents = foundation::Json::amountCents(results, "account_val");
    // If no amount in cents can be read, the text is empty rather than a zero amount.
    return cents ? "￥" + MoneyFormat::twoPlaces(*cents) : "";
}

AccountBalances::Store& AccountBalances::of(AccountSegment segment) {
    // Any segment other than Personal selects the company store.
    return segment == AccountSegment::Personal ? personal_ : company_;
}

const AccountBalances::Store& AccountBalances::of(AccountSegment segment) const {
    return segment == AccountSegment::Personal ? personal_ : company_;
}
