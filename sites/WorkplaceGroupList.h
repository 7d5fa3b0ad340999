#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Result.h"

// The free workplace groups of a site (QN_APP_ORDER_GROUP_QRY) and the member's counts of
// them. A group names its free workplaces in "product_codes" ("A1,A2,A3"); a member may take
// of a group as many as it has free ("remained_num") and it names, never more.
namespace WorkplaceGroupList {

inline constexpr const char* kNothingChosenMessage = "请选择工位";
inline constexpr const char* kTooFewCodesKey = "bookoffice.alert.fewcodes";

// The group's workplace codes in the gateway's order, blank entries left out.
std::vector<std::string> codesOf(const nlohmann::json& group);
// How many of the group a member may take: "remained_num", at most the codes it names.
int64_t boundOf(const nlohmann::json& group);

// The groups worth offering, in the answer's order: those of which something can be taken, of
// the product class the booking wants ("OPEN_STATION" for an open desk, "ROOM" for a private
// office, any for a temporary desk).
std::vector<nlohmann::json> keptGroups(const nlohmann::json& results, int productType);

// How a group's row reads.
struct RowText {
    std::string type;        // "4 人独立办公室"
    std::string listPrice;   // "¥2000"
    bool showsListPrice;     // struck through beside the final price when the two differ
    std::string finalPrice;  // "¥1800/月"
};
RowText rowText(const nlohmann::json& group);

// The body for the chosen workplaces (QN_APP_PRODUCT_INFO_QRY): the dates and "temp" of the
// search, and under "product_info" one {"project_id", "product_code"} for each workplace
// taken, group by group in row order, within a group in the gateway's order. `counts` maps a
// row to its count. Refused (with the alert's message) when nothing is chosen or a group names
// fewer workplaces than were taken of it.
foundation::Result<nlohmann::json> productInfoParameters(const std::vector<nlohmann::json>& groups,
                                                         const std::map<size_t, int64_t>& counts,
                                                         const nlohmann::json& searchParameters);

}  // namespace WorkplaceGroupList
