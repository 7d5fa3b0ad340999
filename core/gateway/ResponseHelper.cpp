#include "core/gateway/ResponseHelper.h"

#include "core/alerts/MessageAlert.h"
#include "foundation/RunLoop.h"

bool ResponseHelper::isResponseStatusYes(const GatewayAnswer& answer) {
    if (isResponseStatusYesForNotShowErrorMessage(answer)) return true;
    showErrorMessage(answer);
    return false;
}

bool ResponseHelper::isResponseStatusYesForNotShowErrorMessage(const GatewayAnswer& answer,
                                                               StatusCase accepts) {
    return answer.status_ == "Y" || (accepts == StatusCase::EitherCase && answer.status_ == "y");
}

const nlohmann::json* ResponseHelper::getResultList(const GatewayAnswer& answer) {
    const nlohmann::json* results = answer.results();
    return results && results->is_array() ? results : nullptr;
}

const nlohmann::json* ResponseHelper::getResultDict(const GatewayAnswer& answer) {
    const nlohmann::json* results = answer.results();
    return results && results->is_object() ? results : nullptr;
}

nlohmann::json* ResponseHelper::getResultDict(GatewayAnswer& answer) {
    return answer.resultObject();
}

void ResponseHelper::showErrorMessage(const GatewayAnswer& answer) {
    // Always a task, even on the main thread: the alert never shows within the caller's call.
    // The sentence is looked up there too, on the main thread.
    foundation::dispatchMain(
        [code = answer.codeText()] { MessageAlert::show(GatewayAnswer::textForCode(code)); });
}
