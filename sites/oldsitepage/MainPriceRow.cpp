/*
 * Derives a price row's two weekly price strings from its product_type_list.
 */
#include "sites/oldsitepage/MainPriceRow.h"

#include "foundation/Json.h"

namespace {

std::string weeklyPrice(const nlohmann::json* types, size_t position) {
    if (!types || position >= types->size()) return "";
    const auto* products = foundation::Json::list((*types)[position], "product_list");
    if (!products || products->empty()) return "";
    const auto* price = foundation::Json::member(products->front(), "price");
    if (!price) return "";
    return "\uFFE5" + foundation::Json::labelText(*price) + "/周";
}

}  // namespace

MainPriceRow MainPriceRow::make(const nlohmann::json& row) {
    const auto* types = foundation::Json::list(row, "product_type_list");
    // Entries after the first two product types are never read, and a one-entry list leaves the
    // office price empty.
    return {weeklyPrice(types, 0), weeklyPrice(types, 1)};
}
