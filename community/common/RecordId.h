#pragma once

#include <nlohmann/json.hpp>

// An identifier a request can carry from a record or a scanned code: a text with something in
// it, or a whole number (the gateway takes either). Missing, null, "", a fraction, a boolean, a
// list or an object identifies nothing.
namespace RecordId {

bool usable(const nlohmann::json& record, const char* key);

}  // namespace RecordId
