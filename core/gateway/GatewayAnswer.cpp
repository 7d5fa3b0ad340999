/*
 * Reads the envelope's status and error code once when built and serves the results and error
 * texts from the stored body. Each reader goes through the foundation::Json helpers or checks the
 * body's type first, so any body shape reads as none instead of throwing.
 */
#include "core/gateway/GatewayAnswer.h"

#include "core/alerts/MessageAlert.h"
#include "core/language/Language.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/SystemTexts.h"

namespace {

// The envelope's keys: {"status": "Y" on success, "results", "errorCode"}.
constexpr const char* kStatus = "status";
constexpr const char* kResults = "results";
constexpr const char* kErrorCode = "errorCode";

}  // namespace

GatewayAnswer::GatewayAnswer(std::optional<nlohmann::json> body) : body_(std::move(body)) {
    if (!body_) return;
    // A status that is not a text stays none, so refused() answers false for it.
    status_ = foundation::Json::text(*body_, kStatus);
    // The code is kept whatever its type; hasCode and codeText judge it later.
    if (const nlohmann::json* code = foundation::Json::member(*body_, kErrorCode)) code_ = *code;
}

std::string GatewayAnswer::logText() const {
    if (isEmpty()) return "(empty)";
    // The form the log gives any JSON value (foundation::format).
    return foundation::format("{}", *body_);
}

std::string GatewayAnswer::codeText() const {
    return foundation::Json::labelText(code_);
}

const nlohmann::json* GatewayAnswer::results() const {
    return body_ ? foundation::Json::member(*body_, kResults) : nullptr;
}

const nlohmann::json* GatewayAnswer::rawResults() const {
    // Looked up directly rather than through Json::member, so a results value of null is still
    // found.
    if (!body_ || !body_->is_object()) return nullptr;
    auto found = body_->find(kResults);
    return found == body_->end() ? nullptr : &*found;
}

nlohmann::json* GatewayAnswer::resultObject() {
    return body_ ? foundation::Json::object(*body_, kResults) : nullptr;
}

std::optional<std::string> GatewayAnswer::resultText() const {
    return body_ ? foundation::Json::text(*body_, kResults) : std::nullopt;
}

std::string GatewayAnswer::textForCode(std::string_view code) {
    // A refusal that names no reason (or an answer that was no envelope) still says something.
    if (code.empty()) return ui::SystemTexts::text(ui::SystemText::OperationFailed);
    // A marker the text tables never hold: a lookup that finds nothing yields it, and the code
    // itself is shown instead, so "E42" with no "error.E42" entry gives "E42".
    constexpr const char* kNoText = "NotNumberCode";
    std::string text =
        Language::getLocalizedString("error." + std::string(code), kNoText).value_or(kNoText);
    return text == kNoText ? std::string(code) : text;
}

std::string GatewayAnswer::errorText() const {
    return textForCode(codeText());
}

void GatewayAnswer::showCode() const {
    MessageAlert::show(codeText());
}
