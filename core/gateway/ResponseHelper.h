#pragma once

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"

// How a screen judges a gateway answer: whether it reports success, its results as a list or an
// object, and the alert that tells the member why not. Stateless. No answer makes any of them
// fail: an empty body, a bare value or a mistyped part is a failure or none. The tests and
// readers run on any thread; the alert is always queued on the main loop, never shown within
// the caller's call.
class ResponseHelper {
public:
    // Which status texts mean success: "Y" alone, or, for the few services whose answers the
    // screens have always taken in either case, "y" as well.
    enum class StatusCase { UpperOnly, EitherCase };

    // The status is the text "Y"; otherwise the error alert is queued (showErrorMessage) and the
    // answer is false.
    static bool isResponseStatusYes(const GatewayAnswer& answer);
    // The same test without any alert, for the screens that stay quiet or word a refusal their
    // own way.
    static bool isResponseStatusYesForNotShowErrorMessage(
        const GatewayAnswer& answer, StatusCase accepts = StatusCase::UpperOnly);

    // The results when they are a list; none when missing, null or of another kind.
    static const nlohmann::json* getResultList(const GatewayAnswer& answer);
    // The results when they are an object; from an answer the caller holds, one it may take
    // apart (a payment's answer gives up its signing key).
    static const nlohmann::json* getResultDict(const GatewayAnswer& answer);
    static nlohmann::json* getResultDict(GatewayAnswer& answer);

    // Queues the error alert: the sentence for the answer's code (GatewayAnswer::errorText), or
    // without a code the general sentence that the operation could not be completed.
    static void showErrorMessage(const GatewayAnswer& answer);
};
