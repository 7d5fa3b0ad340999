/*
 * Holds the status dictionary rows and finds a record's status text by scanning every row, so a
 * later match overwrites an earlier one.
 */
#include "orders/lists/OrderStatusList.h"

#include "foundation/Json.h"

void OrderStatusList::setRows(const nlohmann::json& rows) {
    if (rows.is_array()) rows_ = rows;
}

std::optional<std::string> OrderStatusList::statusText(const nlohmann::json& record) const {
    auto code = foundation::Json::text(record, "order_status");
    // A record without "order_status" returns none without scanning the rows.
    if (!code) return std::nullopt;
    std::optional<std::string> found;
    for (const auto& row : rows_) {
        if (foundation::Json::text(row, "dic_code") == code)
            found = foundation::Json::labelText(row, "dic_desc");
    }
    return found;
}
