#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "FakeGateway.h"

// Member order records and an order-list service that pages them, for the order list tests.
namespace orderlists {

using nlohmann::json;
using testsupport::RecordedRequest;
using testsupport::Reply;

// An order named by `id` ("U3": the unfinished order 3).
inline json order(const std::string& id, const std::string& status = "WAIT_FOR_PAY",
                  const std::string& isCancel = "Y") {
    return {{"order_header_id", "OH-" + id},
            {"bill_id", "B-" + id},
            {"order_status", status},
            {"is_cancel", isCancel},
            {"order_name", "望京中心.北京市朝阳区望京街10号"},
            {"order_number", "NO-" + id},
            {"order_amount", "350.50"},
            {"bill_amount", "120.00"},
            {"installment_info", ""},
            {"order_people", 2},
            {"lease_start_time", "2026-05-03 09:00"},
            {"lease_end_time", "2026-05-03 11:00"},
            {"order_img", nullptr}};
}

// `count` orders "<prefix>1" ... for one tab.
inline json someOrders(const std::string& prefix, int count, int from = 1) {
    json all = json::array();
    for (int i = from; i < from + count; ++i) all.push_back(order(prefix + std::to_string(i)));
    return all;
}

inline const json kStatuses = json::array({{{"dic_code", "WAIT_FOR_PAY"}, {"dic_desc", "待支付"}},
                                           {{"dic_code", "ALL_PAID"}, {"dic_desc", "已支付"}},
                                           {{"dic_code", "CANCEL"}, {"dic_desc", "已取消"}}});

// The page a request asks for ("current_page", 1 without one).
inline int pageOf(const RecordedRequest& request) {
    return std::stoi(request.json.value("current_page", "1"));
}

// An order-list answer of 10 rows a page out of `total` rows named after the tab.
inline Reply listPage(const RecordedRequest& request, int total) {
    std::string prefix = request.json.value("order_status", "") == "READY" ||
                                 request.json.value("order_status", "") == "ELSE"
                             ? "F"
                             : "U";
    int first = (pageOf(request) - 1) * 10 + 1;
    int count = std::max(0, std::min(10, total - first + 1));
    return Reply::envelope({{"orders", someOrders(prefix, count, first)}});
}

}  // namespace orderlists
