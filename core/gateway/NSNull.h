#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

// The null-safe dictionary lookup every screen reads gateway answers with.
namespace NSNull {

// The value under `key`, or none (nullptr) when the key is missing, its value is null or
// `dictionary` is not an object.
const nlohmann::json* getObjectForKey(const nlohmann::json& dictionary, std::string_view key);

}  // namespace NSNull
