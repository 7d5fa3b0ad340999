#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The display texts of order status codes: the {"dic_code", "dic_desc"} rows the gateway
// answers for "PAYMENT_SCHEDULE_STATUS". Each screen that shows a status asks for them itself
// and keeps them for its life.
class OrderStatusList {
public:
    static constexpr const char* kDicKind = "PAYMENT_SCHEDULE_STATUS";

    // Anything but a list keeps the rows held.
    void setRows(const nlohmann::json& rows);
    const nlohmann::json& rows() const { return rows_; }

    // The "dic_desc" of the last row whose "dic_code" equals the record's "order_status"; none
    // when no row matches (or the rows have not come).
    std::optional<std::string> statusText(const nlohmann::json& record) const;

private:
    nlohmann::json rows_ = nlohmann::json::array();
};
