/*
 * Builds the outcomes a payment can end in, each a message and a paid flag. The sources are the
 * wallet's status code, the card plug-in's result word, gateway answers about the bill, or fixed
 * texts. Texts come from Language::text with an English fallback. The two answer readers check the
 * gateway status first and treat an answer they cannot read as unknown. alertTitle later turns a
 * message that is a code into its text through GatewayAnswer.
 */
#include "orders/payment/PayOutcome.h"

#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "foundation/Json.h"
#include "foundation/Result.h"
#include "ui/SystemTexts.h"

namespace {

// The one failure text shared by wallet, card, refused and failed, so all of them read alike.
std::string failText() {
    return Language::text("pay_msg_fail", "pay fail");
}

}  // namespace

PayOutcome PayOutcome::wallet(const std::string& resultStatus) {
    if (resultStatus == "9000") return {Language::text("pay_msg_success", "pay success"), true};
    if (resultStatus == "8000") {
        return {Language::text("pay_result_processing", "pay processing"), false};
    }
    if (resultStatus == "6001") return {Language::text("pay_result_cancel", "pay"), false};
    // An empty status gets the bare failure text with no leading blank. Any other unlisted code,
    // e.g. "4000", yields "4000", one blank, then the failure text.
    if (resultStatus.empty()) return {failText(), false};
    return {resultStatus + " " + failText(), false};
}

PayOutcome PayOutcome::card(const std::string& result) {
    if (result == "success") return {Language::text("pay_msg_success", "pay success"), true};
    if (result == "cancel") return {Language::text("pay_result_cancel", "pay cancel"), false};
    return {failText(), false};
}

PayOutcome PayOutcome::balancePaid(const std::string& payInfo) {
    return {payInfo, true};
}

PayOutcome PayOutcome::paid() {
    return {Language::text("pay_msg_success", "pay success"), true};
}

PayOutcome PayOutcome::unknown() {
    return {Language::text("pay_result_unknown", "The payment result is not known yet"), false};
}

std::optional<PayOutcome> PayOutcome::fromMovements(const GatewayAnswer& answer,
                                                    std::string_view billId) {
    const nlohmann::json* movements =
        ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)
            ? ResponseHelper::getResultList(answer)
            : nullptr;
    // An empty bill id could match movements whose bill label is empty, so it is answered unknown
    // before the loop.
    if (!movements || billId.empty()) return unknown();
    for (const nlohmann::json& movement : *movements) {
        // Entries that are not objects are skipped rather than read as movements.
        if (!movement.is_object()) continue;
        if (foundation::Json::text(movement, "record_type") == "PAY" &&
            foundation::Json::labelText(movement, "bill_id") == billId) {
            return paid();
        }
    }
    // A readable list with no PAY entry for this bill gives no outcome, which tells the caller to
    // ask on.
    return std::nullopt;
}

PayOutcome PayOutcome::fromBillRecord(const GatewayAnswer& answer, PayOutcome ifPayable) {
    const nlohmann::json* results =
        ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)
            ? ResponseHelper::getResultDict(answer)
            : nullptr;
    // Only a literal "Y" counts as payable; a missing field or any other value falls to unknown.
    if (results && foundation::Json::text(*results, "validate_status") == "Y") return ifPayable;
    return unknown();
}

PayOutcome PayOutcome::refused(const GatewayAnswer& answer) {
    std::string code = answer.codeText();
    // With no code the failure text is used, so the alert never shows an empty message.
    if (code.empty()) return failed();
    return {code, false};
}

PayOutcome PayOutcome::unreachable(const foundation::Error& error) {
    return {ui::SystemTexts::localizedDescription(error), false};
}

PayOutcome PayOutcome::notPayable() {
    return {Language::text("pay_msg_notpayable", "This bill cannot be paid now"), false};
}

PayOutcome PayOutcome::missingMerchant() {
    return {"缺少partner或者seller或者私钥。", false};
}

PayOutcome PayOutcome::failed() {
    return {failText(), false};
}

std::string PayOutcome::alertTitle() const {
    return GatewayAnswer::textForCode(message);
}
