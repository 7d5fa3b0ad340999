/*
 * Tests an answer's "status" for yes: no answer is never yes, and lowercase "y" counts only under
 * EitherCase.
 */
#include "sites/InlineStatus.h"

#include "foundation/Json.h"

namespace InlineStatus {

bool isYes(const std::optional<nlohmann::json>& answer, Accepts accepts) {
    if (!answer) return false;
    auto status = foundation::Json::text(*answer, "status");
    return status == "Y" || (accepts == Accepts::EitherCase && status == "y");
}

}  // namespace InlineStatus
