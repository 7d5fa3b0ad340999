/*
 * Turns the gateway's optional JSON answer into an accepted flag and the text the account screens
 * put in their alert.
 */
#include "core/account/AccountAnswer.h"

#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "foundation/Json.h"

AccountAnswer AccountAnswer::read(const std::optional<nlohmann::json>& answer) {
    AccountAnswer read;
    if (!answer) return read;
    read.accepted = ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer);
    if (read.accepted) {
        read.message = foundation::Json::text(*answer, "results");
        return read;
    }
    // Only a string or number code becomes the message. A missing code, or one of another type,
    // leaves none.
    const nlohmann::json* code = NSNull::getObjectForKey(*answer, "errorCode");
    if (code && (code->is_string() || code->is_number())) {
        read.message = foundation::Json::labelText(*code);
    }
    return read;
}
