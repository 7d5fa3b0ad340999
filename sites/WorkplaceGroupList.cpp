/*
 * Turns the gateway's workplace-group answer into what the booking screen offers and sends back:
 * each group's codes, how many of it may be taken, which groups are kept for the product class,
 * how a row reads, and the request body for the chosen counts. codesOf underlies both boundOf and
 * productInfoParameters, so a group's bound and the codes sent come from the same list.
 * productInfoParameters reads groups by row index, so counts must refer to the same vector the
 * rows were built from.
 */
#include "sites/WorkplaceGroupList.h"

#include <algorithm>

#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/cache/AppSetValue.h"
#include "core/cache/StationProductType.h"
#include "core/language/Language.h"
#include "foundation/Json.h"

namespace WorkplaceGroupList {

namespace {

using foundation::Json;

// Strips spaces and tabs only, at both ends; an all-blank text gives empty.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> codesOf(const nlohmann::json& group) {
    std::vector<std::string> codes;
    auto text = Json::text(group, "product_codes");
    if (!text) return codes;
    size_t start = 0;
    // The `<=` lets the loop see the piece after the last comma: "A1,,A2 " (size 7) gives "A1", ""
    // (dropped) and "A2 " trimmed to "A2", then start 8 ends the loop; an empty text yields one
    // empty piece, dropped.
    while (start <= text->size()) {
        // A failed find (npos) is clamped to the end, so the last piece runs to the text's end.
        size_t comma = std::min(text->find(',', start), text->size());
        std::string code = trimmed(text->substr(start, comma - start));
        if (!code.empty()) codes.push_back(code);
        start = comma + 1;
    }
    return codes;
}

int64_t boundOf(const nlohmann::json& group) {
    // A missing or unreadable count is 0; the result is clamped to 0 through the number of codes,
    // so remained 5 with "A1,A2" gives 2 and remained -3 gives 0.
    int64_t remained = Json::integer(group, "remained_num").value_or(0);
    return std::max<int64_t>(
        0, std::min<int64_t>(remained, static_cast<int64_t>(codesOf(group).size())));
}

std::vector<nlohmann::json> keptGroups(const nlohmann::json& results, int productType) {
    std::vector<nlohmann::json> kept;
    if (!results.is_array()) return kept;
    std::optional<std::string> wanted;
    // Any other product type leaves wanted empty and keeps every class.
    if (productType == OpenStation) wanted = "OPEN_STATION";
    if (productType == OfficeRoom) wanted = "ROOM";
    for (const auto& group : results) {
        if (boundOf(group) < 1) continue;
        // A group without a readable product_type compares unequal to wanted and is dropped
        // whenever a class is filtered.
        if (wanted && Json::text(group, "product_type") != wanted) continue;
        kept.push_back(group);
    }
    return kept;
}

RowText rowText(const nlohmann::json& group) {
    RowText row;
    std::string className;
    if (auto type = Json::text(group, "product_type")) {
        // A class key the cache does not know leaves the suffix empty.
        className =
            AppProductLargeAndSmallClass::shareInstance().getObjectByKey(*type).value_or("");
    }
    row.type = Json::labelText(group, "product_subtype") + " 人" + className;
    row.listPrice = "¥" + Json::labelText(group, "price");
    // Without final_price the final equals the list price, so showsListPrice comes out false.
    std::string final = Json::member(group, "final_price")
                            ? "¥" + Json::labelText(group, "final_price")
                            : row.listPrice;
    // Compared before the unit is appended, so the unit suffix alone never makes the two differ.
    row.showsListPrice = final != row.listPrice;
    row.finalPrice = final;
    if (auto code = Json::text(group, "price_type")) {
        auto unit =
            AppSetValue::shareInstance().getSetValueObjectByKey(*code, SetValueDicKindPriceType);
        if (unit) row.finalPrice += "/" + *unit;
    }
    return row;
}

foundation::Result<nlohmann::json> productInfoParameters(const std::vector<nlohmann::json>& groups,
                                                         const std::map<size_t, int64_t>& counts,
                                                         const nlohmann::json& searchParameters) {
    auto refusal = [](std::string message) {
        return foundation::Error{.file = {}, .line = 0, .reason = std::move(message)};
    };
    // A missing project_id goes out as null in every entry.
    nlohmann::json projectId = searchParameters.value("project_id", nlohmann::json());
    nlohmann::json productInfo = nlohmann::json::array();
    // std::map visits rows in ascending order, which gives the body its row order; counts below 1
    // are skipped, not refused.
    for (const auto& [row, count] : counts) {
        if (count < 1) continue;
        // A row past the groups is refused with the same message as too few codes.
        if (row >= groups.size()) return refusal(Language::text(kTooFewCodesKey));
        auto codes = codesOf(groups[row]);
        if (static_cast<int64_t>(codes.size()) < count)
            return refusal(Language::text(kTooFewCodesKey));
        // The first count codes in the gateway's order are taken: count 2 of "A1,A2,A3" sends A1
        // and A2.
        for (int64_t i = 0; i < count; ++i) {
            productInfo.push_back({{"project_id", projectId}, {"product_code", codes[size_t(i)]}});
        }
    }
    // Reached when counts is empty or every count is below 1.
    if (productInfo.empty()) return refusal(kNothingChosenMessage);
    return nlohmann::json{
        {"checkin_date", searchParameters.value("checkin_date", nlohmann::json())},
        {"checkout_date", searchParameters.value("checkout_date", nlohmann::json())},
        {"product_info", productInfo},
        {"temp", searchParameters.value("temp", nlohmann::json())}};
}

}  // namespace WorkplaceGroupList
