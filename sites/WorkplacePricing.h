#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The price of the chosen workplaces (QN_APP_GWL_PRICE_QRY) as the chosen-workplaces screen
// knows it. Each request is numbered when it is sent; only the answer to the latest counts, so
// an answer overtaken by a removal cannot put an old total back. A total may be handed on only
// when the latest answer gave both a readable "total_price" and "standard_amount".
class WorkplacePricing {
public:
    enum class State {
        NotAsked,  // no request for the rows shown
        Pending,   // the latest request has not been answered
        Priced,    // the latest answer gave a total
        Failed,    // the latest request was refused, failed, or answered without a total
    };

    struct Price {
        std::string totalText;  // "total_price" as the gateway wrote it
        int64_t totalCents = 0;
        double standardAmount = 0;  // "standard_amount", read exactly
    };

    // The body of the price request for these rows ("workbench_id": their "product_id"s joined
    // by ",", rows without one left out; the dates of `requestParameters`; "temp"). None when
    // no row has a product id.
    static std::optional<nlohmann::json> priceQueryParameters(
        const std::vector<nlohmann::json>& rows, const nlohmann::json& requestParameters,
        int productType);
    // A price from an answer's results; none when either amount is missing or no amount.
    static std::optional<Price> read(const nlohmann::json& results);

    // A new request is on its way: its number. Every earlier one is stale from now on.
    uint64_t begin();
    // The rows changed and no request follows (none left): earlier answers are stale.
    void forget();
    bool isLatest(uint64_t request) const { return request == latest_ && state_ == State::Pending; }
    // The latest request's outcome.
    void priced(Price price);
    void failed();

    State state() const { return state_; }
    const std::optional<Price>& price() const { return price_; }

private:
    uint64_t latest_ = 0;
    State state_ = State::NotAsked;
    std::optional<Price> price_;
};
