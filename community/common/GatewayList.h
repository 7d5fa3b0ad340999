#pragma once

#include <optional>

#include <nlohmann/json.hpp>

// The lists the community screens show, as they take them from gateway answers: a list whose
// every entry is an object. Anything else (no list, null, a list holding a text or a number) is
// no data, so a screen never shows a row built from something that is no record.
namespace GatewayList {

std::optional<nlohmann::json> objects(const nlohmann::json* value);

}  // namespace GatewayList
