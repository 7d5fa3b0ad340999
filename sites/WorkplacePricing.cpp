/*
 * Builds the price request from the chosen rows, reads the answer into a Price, and tracks which
 * request's answer may still change the shown total. begin numbers each request and forget bumps
 * the same counter, so isLatest fails for any number handed out before either. priced and failed
 * record the outcome without checking a number, so an outcome should be recorded only after
 * isLatest holds for its request.
 */
#include "sites/WorkplacePricing.h"

#include "core/cache/StationProductType.h"
#include "foundation/Json.h"
#include "orders/submit/WorkbenchProductRow.h"

std::optional<nlohmann::json> WorkplacePricing::priceQueryParameters(
    const std::vector<nlohmann::json>& rows, const nlohmann::json& requestParameters,
    int productType) {
    std::string ids;
    for (const auto& row : rows) {
        // Ids are joined in row order: rows with ids 7, none and 9 give "7,9".
        auto id = WorkbenchProductRow(row).productId();
        if (!id) continue;
        if (!ids.empty()) ids += ",";
        ids += *id;
    }
    if (ids.empty()) return std::nullopt;
    return nlohmann::json{
        {"workbench_id", ids},
        {"checkin_date", requestParameters.value("checkin_date", nlohmann::json())},
        {"checkout_date", requestParameters.value("checkout_date", nlohmann::json())},
        {"temp", productType == TempOffice ? "Y" : "N"}};
}

std::optional<WorkplacePricing::Price> WorkplacePricing::read(const nlohmann::json& results) {
    const nlohmann::json* total = foundation::Json::member(results, "total_price");
    auto cents = foundation::Json::amountCents(results, "total_price");
    auto standard = foundation::Json::amount(results, "standard_amount");
    // All three must read; a total_price that cannot be turned into cents refuses the whole price.
    if (!total || !cents || !standard) return std::nullopt;
    return Price{foundation::Json::labelText(*total), *cents, *standard};
}

uint64_t WorkplacePricing::begin() {
    state_ = State::Pending;
    return ++latest_;
}

void WorkplacePricing::forget() {
    ++latest_;
    state_ = State::NotAsked;
    price_.reset();
}

void WorkplacePricing::priced(Price price) {
    state_ = State::Priced;
    price_ = std::move(price);
}

void WorkplacePricing::failed() {
    state_ = State::Failed;
    price_.reset();
}
