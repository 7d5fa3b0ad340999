#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"

namespace foundation {
struct Error;
}

// How a payment ended, as its result alert tells the member and the pay screen hears it: the
// message (an error code or a text; the alert shows the code's text when there is one) and
// whether the bill was paid.
struct PayOutcome {
    std::string message;
    bool success = false;

    // The wallet's "resultStatus": "9000" paid, "8000" still processing, "6001" cancelled; any
    // other code failed and is shown in front of the failure text.
    static PayOutcome wallet(const std::string& resultStatus);
    // The card plug-in's "success", "cancel" or anything else (failed).
    static PayOutcome card(const std::string& result);
    // A balance payment the gateway took, told by its "pay_info".
    static PayOutcome balancePaid(const std::string& payInfo);
    // A payment whose answer was lost or said too little, which the bill's record shows paid.
    static PayOutcome paid();
    // Neither a payment's answer nor the question about its bill after it said whether the bill
    // was paid: the order list will show it.
    static PayOutcome unknown();
    // What the member's account movements (QN_APP_SCORE_DETAIL) say of a bill once a payment's
    // answer left it open: a payment of that bill on record, paid; a list that holds none, none
    // (ask on); an answer that cannot be read as the record, unknown.
    static std::optional<PayOutcome> fromMovements(const GatewayAnswer& answer,
                                                   std::string_view billId);
    // What the bill's validation says once the movements showed no payment of it and the
    // payment's answer came back: still payable, `ifPayable` (the failure the answer was).
    // Anything else is unknown: not payable may mean paid, voided by a cancellation or no longer
    // the order's next bill, so it is no word that the bill was paid.
    static PayOutcome fromBillRecord(const GatewayAnswer& answer, PayOutcome ifPayable);
    // The gateway refused: its code; the failure text when it gave no code.
    static PayOutcome refused(const GatewayAnswer& answer);
    // No answer from the gateway: the failure in the member's words.
    static PayOutcome unreachable(const foundation::Error& error);
    // The bill may not be paid now (validation said no).
    static PayOutcome notPayable();
    // The pay information lacks what a wallet order needs.
    static PayOutcome missingMerchant();
    // Anything else that stopped the payment before it began.
    static PayOutcome failed();

    // The alert's title: the text of "error.<message>" when the table has one, else the message.
    std::string alertTitle() const;

    bool operator==(const PayOutcome&) const = default;
};
