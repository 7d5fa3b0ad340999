#pragma once

#include <nlohmann/json.hpp>

namespace testsupport {

// The gateway's site list of the screen tests: two cities, 北京 with two sites (望京中心 P1101,
// 国贸大厦 P1102) and 上海 with one (陆家嘴 P3101).
inline nlohmann::json siteList() {
    auto row = [](const char* cityId, const char* city, const char* id, const char* site) {
        return nlohmann::json{{"city_id", cityId},
                              {"city_name", city},
                              {"project_id", id},
                              {"project_name", site},
                              {"project_large_imgs", nullptr}};
    };
    return nlohmann::json::array({row("110000", "北京", "P1101", "Quorin 望京中心"),
                                  row("110000", "北京", "P1102", "Quorin 国贸大厦"),
                                  row("310000", "上海", "P3101", "Quorin 陆家嘴")});
}

}  // namespace testsupport
