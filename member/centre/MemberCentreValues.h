#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// What the member centre's header and first row show of the signed-in member: the days left
// on the rental, the personal balance and the number of notices.
//
// The values belong to one member. Following another member (or nobody, on sign-out) forgets
// them at once, so the next member never sees the last one's figures or notice count, and an
// answer asked for a member who is no longer the one followed is dropped.
class MemberCentreValues {
public:
    static constexpr const char* kNoData = "暂无数据";

    // Whose values these are: the "user_id" of the signed-in member's record as text; none when
    // nobody is signed in. A change forgets every value.
    void follow(std::optional<std::string> member);
    const std::optional<std::string>& member() const { return member_; }
    // The member of the signed-in record now (none when signed out).
    static std::optional<std::string> signedInMember();

    // The results of an accepted answer, for the member it was asked for. Days and balance
    // that the results lack (null, missing, not a number) show kNoData.
    void takeDays(const std::optional<std::string>& askedFor, const nlohmann::json* results);
    void takeBalance(const std::optional<std::string>& askedFor, const nlohmann::json* results);
    // Results that are no object, or hold no "messages" list, count no notices.
    void takeNotices(const std::optional<std::string>& askedFor, const nlohmann::json* results);

    // "(还有106天到期)", "(余额1280.50元)", or kNoData.
    const std::string& daysText() const { return days_; }
    const std::string& balanceText() const { return balance_; }
    std::size_t noticeCount() const { return notices_; }

    // The first row's title: with the count in brackets while a member is followed.
    std::string noticeRowTitle(const std::string& title) const;

private:
    bool isFollowing(const std::optional<std::string>& askedFor) const;

    std::optional<std::string> member_;
    std::string days_ = kNoData;
    std::string balance_ = kNoData;
    std::size_t notices_ = 0;
};
