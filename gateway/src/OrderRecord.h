#pragma once

#include <nlohmann/json.hpp>

#include "Commerce.h"
#include "World.h"

namespace gateway {

// The member order record: one order as QN_APP_ORDER_LIST lists it and QN_APP_ORDER_INFO
// answers it. Texts the order does not have are empty texts; a site without pictures gives a
// null "order_img".
nlohmann::json orderRecord(const Order& order, const World& world, LocalMinute now);

// "Quorin 望京中心.北京市朝阳区望京街10号望京中心A座": the site's name, a point, its address.
std::string orderName(const World& world, const std::string& siteId);

}  // namespace gateway
