#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Commerce.h"
#include "ErrorCode.h"
#include "OrderQuote.h"
#include "World.h"

namespace gateway {

// The order parameters the submission form sends, in both variants: to the lease contract
// (QN_APP_CONTRACT_AGREEMENT) and to the quick order (QN_APP_QUICK_ORDER).
struct OrderRequest {
    bool meeting = false;          // "order_category" "MEETING_ROOM"
    bool byDay = false;            // "temp"
    std::vector<std::string> ids;  // "workbench_id": workplaces, or the one meeting room
    CivilDate checkin;             // desks and offices
    CivilDate checkout;
    CivilDate day;  // meeting rooms: "yyyy-MM-dd HH:mm" on one day
    int startMinute = 0;
    int hours = 0;
    Booker booker;
    bool instalments = false;    // "payment_period_type" "INSTALLMENT"
    std::optional<int> periods;  // "payment_period_number", the quick order only
};

// Every key checked at once: 1005 for one missing or malformed.
std::optional<ErrorCode> readOrderRequest(const nlohmann::json& body, const World& world,
                                          OrderRequest& request);

// What the request costs, with the payment plan checked against the lease: instalments only
// for monthly leases of two months or more, as many as the lease has months.
struct PricedOrder {
    WorkplaceQuote workplaces;
    RoomQuote room;
    std::vector<Cents> plan;
    const Site* site = nullptr;
};
std::optional<ErrorCode> priceOrder(const World& world, const OrderRequest& request,
                                    PricedOrder& priced);

// The "dic_desc" of a code, or the code itself.
std::string codeText(const World& world, const char* kind, const std::string& code);

}  // namespace gateway
