#pragma once

#include <string>

#include <nlohmann/json.hpp>

// An order paid by instalments as the pay-way page gets it: the longest texts the page shows
// (the instalment line, a two-part address, both lease times), for checks of how they fit.
namespace instalmentorder {

inline const std::string kInstalment = "第1期/共6期，本期应付￥19000.00，请于2026-12-19前支付";

// The order record of "QN_APP_ORDER_INFO".
inline nlohmann::json orderInfo() {
    return {{"order_number", "QN20261213100006"},
            {"order_name", "Quorin 国贸大厦.北京市朝阳区建国门外大街1号国贸大厦B座12层"},
            {"lease_start_time", "2026-12-19 00:00"},
            {"lease_end_time", "2027-06-18 23:59"},
            {"order_amount", "114000.00"}};
}

}  // namespace instalmentorder
