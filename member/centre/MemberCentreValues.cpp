/*
 * Keeps the header figures for one member. follow() switches the member and resets every figure.
 * The take functions apply an answer only when it was asked for the followed member, and the
 * getters and noticeRowTitle read the result.
 */
#include "member/centre/MemberCentreValues.h"

#include "core/login/QNLoginStatus.h"
#include "core/util/MoneyFormat.h"
#include "foundation/Json.h"

void MemberCentreValues::follow(std::optional<std::string> member) {
    // Following the same member again keeps the figures; only a real change resets them.
    if (member == member_) return;
    member_ = std::move(member);
    days_ = kNoData;
    balance_ = kNoData;
    notices_ = 0;
}

std::optional<std::string> MemberCentreValues::signedInMember() {
    auto& status = QNLoginStatus::sharedInstance();
    if (!status.isLoggedIn()) return std::nullopt;
    return status.userInfoText("user_id");
}

bool MemberCentreValues::isFollowing(const std::optional<std::string>& askedFor) const {
    // A request asked while signed out carries none, and it never matches, even while nobody is
    // followed.
    return askedFor && askedFor == member_;
}

void MemberCentreValues::takeDays(const std::optional<std::string>& askedFor,
                                  const nlohmann::json* results) {
    if (!isFollowing(askedFor)) return;
    std::string day = results ? foundation::Json::labelText(*results, "day") : "";
    // A day of "106" gives "(还有106天到期)". Null results or an empty day text give kNoData.
    days_ = day.empty() ? kNoData : "(还有" + day + "天到期)";
}

void MemberCentreValues::takeBalance(const std::optional<std::string>& askedFor,
                                     const nlohmann::json* results) {
    if (!isFollowing(askedFor)) return;
    auto cents = results ? foundation::Json::amountCents(*results, "account_val") : std::nullopt;
    // Cents go through MoneyFormat::twoPlaces into "(余额…元)". Null results or no amount give
    // kNoData.
    balance_ = cents ? "(余额" + MoneyFormat::twoPlaces(*cents) + "元)" : kNoData;
}

void MemberCentreValues::takeNotices(const std::optional<std::string>& askedFor,
                                     const nlohmann::json* results) {
    if (!isFollowing(askedFor)) return;
    const auto* messages = results ? foundation::Json::list(*results, "messages") : nullptr;
    // No results, or no "messages" list, count zero rather than keeping the old count.
    notices_ = messages ? messages->size() : 0;
}

std::string MemberCentreValues::noticeRowTitle(const std::string& title) const {
    // While nobody is followed the title stays bare instead of showing "(0)".
    if (!member_) return title;
    return title + "(" + std::to_string(notices_) + ")";
}
