#include "core/gateway/ResponseHelper.h"

#include "core/alerts/MessageAlert.h"
#include "core/language/Language.h"
#include "foundation/Json.h"
#include "foundation/RunLoop.h"
#include "ui/SystemTexts.h"

namespace ResponseHelper {

bool isResponseStatusYesForNotShowErrorMessage(const std::optional<nlohmann::json>& answer,
                                               StatusCase accepts) {
    if (!answer) return false;
    auto status = foundation::Json::text(*answer, "status");
    return status == "Y" || (accepts == StatusCase::EitherCase && status == "y");
}

bool isResponseStatusYes(const std::optional<nlohmann::json>& answer) {
    if (isResponseStatusYesForNotShowErrorMessage(answer)) return true;
    showErrorMessage(answer ? foundation::Json::member(*answer, "errorCode") : nullptr);
    return false;
}

const nlohmann::json* getResultList(const nlohmann::json& answer) {
    return foundation::Json::list(answer, "results");
}

const nlohmann::json* getResultDict(const nlohmann::json& answer) {
    return foundation::Json::object(answer, "results");
}

std::string errorText(const nlohmann::json* errorCode) {
    std::string code = errorCode ? foundation::Json::labelText(*errorCode) : "";
    // A refusal that names no reason (or an answer that was no envelope) still says something.
    if (code.empty()) return ui::SystemTexts::text(ui::SystemText::OperationFailed);
    constexpr const char* kNoText = "NotNumberCode";
    std::string text = Language::getLocalizedString("error." + code, kNoText).value_or(kNoText);
    return text == kNoText ? code : text;
}

void showErrorMessage(const nlohmann::json* errorCode) {
    std::optional<nlohmann::json> code;
    if (errorCode) code = *errorCode;
    // Always a task, even on the main thread: the alert never shows within the caller's call.
    foundation::dispatchMain([code] { MessageAlert::show(errorText(code ? &*code : nullptr)); });
}

}  // namespace ResponseHelper
