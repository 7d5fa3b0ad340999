/*
 * Classifies a member record by its "is_myself" and "member_level" texts. From that it works out
 * whether the viewer administers, which menu titles a row gets and the level a toggle sends.
 */
#include "member/company/CompanyRole.h"

#include "core/language/Language.h"
#include "foundation/Json.h"

namespace CompanyRole {

namespace {

constexpr const char* kSetAdministratorKey = "myqnpage.tablecell.setadmin.title";
constexpr const char* kRemoveAdministratorKey = "myqnpage.tablecell.removeadmin.title";
constexpr const char* kRemoveMemberKey = "myqnpage.tablecell.removeuser.title";

}  // namespace

RowKind kindOf(const nlohmann::json& member) {
    auto myself = foundation::Json::text(member, "is_myself");
    auto level = foundation::Json::text(member, "member_level");
    // Both fields must be present as text; otherwise the row is Unknown, and so are values outside
    // Y/N and 0/1.
    if (!myself || !level) return RowKind::Unknown;
    bool own = *myself == "Y";
    if (!own && *myself != "N") return RowKind::Unknown;
    if (*level == "1") return own ? RowKind::OwnAdministrator : RowKind::OtherAdministrator;
    if (*level == "0") return own ? RowKind::OwnOrdinary : RowKind::OtherOrdinary;
    return RowKind::Unknown;
}

bool viewerAdministers(const nlohmann::json& members) {
    if (!members.is_array()) return false;
    bool seen = false;
    for (const auto& member : members) {
        // A missing "is_myself" compares unequal to "Y", so that row is skipped.
        if (foundation::Json::text(member, "is_myself") != "Y") continue;
        // One own row that is not an administrator denies, even when another own row is one.
        if (kindOf(member) != RowKind::OwnAdministrator) return false;
        seen = true;
    }
    // A list with no own row gives false.
    return seen;
}

std::vector<std::string> menuTitles(const nlohmann::json& member) {
    switch (kindOf(member)) {
        case RowKind::OwnAdministrator:
            return {Language::text(kRemoveAdministratorKey, "")};
        case RowKind::OtherOrdinary:
            // The title order follows MenuAction: the toggle at index 0, the removal at 1. The own
            // administrator row has only index 0, which steps down.
            return {Language::text(kSetAdministratorKey, ""), Language::text(kRemoveMemberKey, "")};
        case RowKind::OtherAdministrator:
            return {Language::text(kRemoveAdministratorKey, ""),
                    Language::text(kRemoveMemberKey, "")};
        case RowKind::OwnOrdinary:
        case RowKind::Unknown:
            break;
    }
    return {};
}

std::string toggledLevel(const nlohmann::json& member) {
    // Any level other than "0", including a missing one, sends "0".
    return foundation::Json::text(member, "member_level") == "0" ? "1" : "0";
}

}  // namespace CompanyRole
