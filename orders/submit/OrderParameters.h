#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/submit/BookedOrderData.h"
#include "orders/submit/BookingSnapshot.h"
#include "orders/submit/InvoiceChoice.h"
#include "orders/submit/OrderContactForm.h"
#include "orders/submit/PaymentPlan.h"

// The request body of an order, in its two variants: the contract variant goes to
// QN_APP_CONTRACT_AGREEMENT, the order variant to QN_APP_QUICK_ORDER, each unchanged. Values
// are texts, but "project_id" and a meeting room's "conference_id", which keep the form the
// gateway gave them.
struct OrderParameters {
    enum class Variant { Contract, Order };

    const BookedOrderData& booking;
    const BookingSnapshot& snapshot;
    const OrderContactForm& contact;
    const InvoiceChoice& invoice;
    const PaymentPlan& plan;
    // The amount the first amount row shows ("¥1234.00"), sent as the contract's "order_amount".
    const std::string& amountShown;
    const std::optional<nlohmann::json>& userInfo;

    nlohmann::json make(Variant variant) const;

    // "workbench_id": a meeting room's "conference_id", else every workplace's "product_id"
    // joined by "," in row order (a row without one is left out).
    nlohmann::json workbenchId() const;
};
