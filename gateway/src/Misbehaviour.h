#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Expected.h"

namespace gateway {

// How the gateway answers a service when told to misbehave, for tests and reliability work.
enum class MisbehaviourMode {
    Normal,
    Fail,         // "fail:CODE": status "N" with that error code
    NullResults,  // "null": status "Y" with results null
    WrongType,    // "wrongtype": status "Y" with results of a kind no service answers (a number)
    EmptyBody,    // "empty": HTTP 200 with an empty body
    NotJson,      // "notjson": HTTP 200 with a body that is not JSON
    Http500,      // "http500": HTTP 500
    Delay,        // "delay:N": the normal answer after N seconds
    Hang,         // "hang": no answer until the client gives up or the server stops
    Reset,        // "reset": the connection is reset (TCP RST) instead of answered
    Lost,         // "lost": the service is carried out, then the connection is reset unanswered
};

struct Misbehaviour {
    MisbehaviourMode mode = MisbehaviourMode::Normal;
    std::string errorCode;  // Fail
    int seconds = 0;        // Delay

    // "normal", "fail:2003", "null", "wrongtype", "empty", "notjson", "http500", "delay:3", "hang",
    // "reset", "lost".
    static Expected<Misbehaviour> parse(std::string_view text);
    std::string describe() const;
};

// Misbehaviour per service code ("*" for every service without one of its own). Set at start by
// flag and later by the control request; thread-safe.
class MisbehaviourTable {
public:
    // "CODE=MODE[,CODE=MODE...]"; the table is unchanged when any entry is wrong.
    std::optional<std::string> applyRules(std::string_view rules);
    void set(const std::string& serviceCode, const Misbehaviour& misbehaviour);
    void clear();
    Misbehaviour lookup(const std::string& serviceCode) const;
    // {code: "fail:2003", ...}
    nlohmann::json snapshot() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Misbehaviour> byService_;
};

}  // namespace gateway
