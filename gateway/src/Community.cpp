/*
 * Lookups and id generation over the Community's vectors. Each search is linear and returns the
 * first match, or null when none matches. A returned pointer stays valid only until its vector
 * grows.
 */
#include "Community.h"

namespace gateway {

CompanyMember* Community::companyMember(const std::string& memberId) {
    for (CompanyMember& row : companyMembers) {
        if (row.memberId == memberId) return &row;
    }
    return nullptr;
}

CompanyMember* Community::rowOf(std::int64_t userId, const std::string& companyId) {
    for (CompanyMember& row : companyMembers) {
        if (row.userId == userId && row.companyId == companyId) return &row;
    }
    return nullptr;
}

const Stay* Community::stayOf(std::int64_t userId) const {
    for (const Stay& stay : stays) {
        // Only a stay that has begun and not yet ended counts.
        if (stay.userId == userId && stay.beginOffsetDays <= 0 && stay.endOffsetDays >= 0)
            return &stay;
    }
    return nullptr;
}

const Door* Community::door(const std::string& siteId, const std::string& doorId) const {
    for (const Door& door : doors) {
        if (door.siteId == siteId && door.doorId == doorId) return &door;
    }
    return nullptr;
}

// The counter advances even past numbers already taken, so ids that are handed out are never
// reused.
std::string Community::newMemberId() {
    for (;;) {
        std::string id = "M" + std::to_string(nextMemberNumber++);
        if (companyMember(id) == nullptr) return id;
    }
}

Event* Community::event(const std::string& eventId) {
    for (Event& event : events) {
        if (event.id == eventId) return &event;
    }
    return nullptr;
}

}  // namespace gateway
