#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "ErrorCode.h"

namespace gateway {

// What a service answers: success with results, or failure with an error code. Turned into the
// gateway envelope {"status", "results", "errorCode"} only at the HTTP edge.
struct Reply {
    bool ok = true;
    nlohmann::json results;  // null when nothing is answered
    std::string errorCode;   // only when !ok; a wire code such as "1005", or a free text

    static Reply success(nlohmann::json results) { return {true, std::move(results), {}}; }
    static Reply failure(ErrorCode code) { return {false, nullptr, wireCode(code)}; }
    static Reply failureWithCode(std::string code) { return {false, nullptr, std::move(code)}; }

    nlohmann::json envelope() const;
    // Compact UTF-8 JSON of the envelope.
    std::string body() const;
};

// Compact UTF-8 JSON; invalid UTF-8 is replaced rather than thrown on.
std::string dumpJson(const nlohmann::json& value);

}  // namespace gateway
