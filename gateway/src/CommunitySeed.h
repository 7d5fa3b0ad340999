#pragma once

#include <nlohmann/json.hpp>

#include "Community.h"
#include "Expected.h"

namespace gateway {

struct Seed;

// Reads the seed's optional "community" section against the rest of the seed (members, sites,
// companies) and gives every member of a company a row in its roster if the section has none.
// The error names the key that is wrong ("community.stays[0].project_id: names no site").
Expected<Community> parseCommunity(const nlohmann::json& document, const Seed& seed);

// "HH:mm" with a real hour and minute.
bool isClockTime(const std::string& text);

}  // namespace gateway
