#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "CivilDate.h"

namespace gateway {

// A text, or JSON null for a value the record does not have.
inline nlohmann::json orNull(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// "2026-03-10 14:30": a day of the server's calendar and a time of day.
inline std::string dayAndTime(const CivilDate& day, const std::string& time) {
    return day.format() + " " + time;
}

}  // namespace gateway
