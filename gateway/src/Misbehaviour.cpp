/*
 * Turns mode texts and rules such as "QN_APP_MESSAGE_LIST=fail:2003,*=delay:3" into a per-service
 * table of misbehaviour modes, and reads that table back. Misbehaviour::parse reads one mode text,
 * and applyRules splits a comma list into service codes and modes, handing them to set only after
 * every entry has parsed. lookup falls back from a service's own entry to the "*" entry, then to
 * plain normal. Every table access holds the one mutex, so rules can change while services look
 * them up, and describe gives back the text parse accepts, which snapshot reports per code.
 */
#include "Misbehaviour.h"

#include <vector>

namespace gateway {

namespace {

// At most six digits keeps the value under 1000000, so the int cannot overflow; an empty text or
// any non-digit gives none, as for "delay:" or "delay:3s".
std::optional<int> wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

Expected<Misbehaviour> Misbehaviour::parse(std::string_view text) {
    // The name runs to the first colon, or is the whole text when there is none; hasArgument then
    // tells "delay:" (an empty argument) from "delay" (no argument at all).
    std::string_view name = text.substr(0, text.find(':'));
    bool hasArgument = name.size() < text.size();
    std::string_view argument = hasArgument ? text.substr(name.size() + 1) : std::string_view();
    auto bad = [&](const std::string& why) {
        return Expected<Misbehaviour>::failure("\"" + std::string(text) + "\": " + why);
    };
    struct Plain {
        const char* name;
        MisbehaviourMode mode;
    };
    static const Plain plain[] = {{"normal", MisbehaviourMode::Normal},
                                  {"null", MisbehaviourMode::NullResults},
                                  {"wrongtype", MisbehaviourMode::WrongType},
                                  {"empty", MisbehaviourMode::EmptyBody},
                                  {"notjson", MisbehaviourMode::NotJson},
                                  {"http500", MisbehaviourMode::Http500},
                                  {"hang", MisbehaviourMode::Hang},
                                  {"reset", MisbehaviourMode::Reset},
                                  {"lost", MisbehaviourMode::Lost}};
    for (const Plain& p : plain) {
        if (name == p.name) {
            // A plain mode with any colon is refused, even with an empty argument as in "null:".
            if (hasArgument) return bad("takes no argument");
            return Misbehaviour{p.mode, {}, 0};
        }
    }
    if (name == "fail") {
        // The code is kept as given, any text of 1 to 32 bytes; nothing here checks that it is a
        // number.
        if (argument.empty() || argument.size() > 32)
            return bad("needs an error code, as in fail:2003");
        return Misbehaviour{MisbehaviourMode::Fail, std::string(argument), 0};
    }
    if (name == "delay") {
        auto seconds = wholeNumber(argument);
        // Example: "delay:3600" gives 3600 seconds, while "delay:3601" and "delay:-1" are refused.
        if (!seconds || *seconds > 3600)
            return bad("needs whole seconds up to 3600, as in delay:3");
        return Misbehaviour{MisbehaviourMode::Delay, {}, *seconds};
    }
    return bad(
        "unknown mode; use normal, fail:CODE, null, wrongtype, empty, notjson, http500, "
        "delay:N, hang, reset or lost");
}

std::string Misbehaviour::describe() const {
    switch (mode) {
        case MisbehaviourMode::Normal:
            return "normal";
        case MisbehaviourMode::Fail:
            return "fail:" + errorCode;
        case MisbehaviourMode::NullResults:
            return "null";
        case MisbehaviourMode::WrongType:
            return "wrongtype";
        case MisbehaviourMode::EmptyBody:
            return "empty";
        case MisbehaviourMode::NotJson:
            return "notjson";
        case MisbehaviourMode::Http500:
            return "http500";
        case MisbehaviourMode::Delay:
            return "delay:" + std::to_string(seconds);
        case MisbehaviourMode::Hang:
            return "hang";
        case MisbehaviourMode::Reset:
            return "reset";
        case MisbehaviourMode::Lost:
            return "lost";
    }
    // Reached only by a mode value outside the enumerators.
    return "normal";
}

std::optional<std::string> MisbehaviourTable::applyRules(std::string_view rules) {
    // Entries are collected first and applied only after the last one parses, so one bad entry
    // leaves the table as it was.
    std::vector<std::pair<std::string, Misbehaviour>> entries;
    std::size_t start = 0;
    while (start < rules.size()) {
        std::size_t comma = rules.find(',', start);
        if (comma == std::string_view::npos) comma = rules.size();
        std::string_view entry = rules.substr(start, comma - start);
        start = comma + 1;
        // Empty entries, from ",," or a trailing comma, are skipped; an empty rules text applies
        // nothing and succeeds.
        if (entry.empty()) continue;
        std::size_t equals = entry.find('=');
        // The service code is the text before the first '='; "=fail:1" with no code and "fail:1"
        // with no '=' are both refused.
        if (equals == std::string_view::npos || equals == 0) {
            return "\"" + std::string(entry) + "\": expected SERVICE_CODE=MODE";
        }
        auto misbehaviour = Misbehaviour::parse(entry.substr(equals + 1));
        if (!misbehaviour) return misbehaviour.error();
        entries.emplace_back(std::string(entry.substr(0, equals)), misbehaviour.value());
    }
    // Applied in order, so a code named twice ends with its last mode.
    for (const auto& [code, misbehaviour] : entries) set(code, misbehaviour);
    return std::nullopt;
}

void MisbehaviourTable::set(const std::string& serviceCode, const Misbehaviour& misbehaviour) {
    std::lock_guard lock(mutex_);
    // A service set back to normal keeps its entry so that it stays normal under a "*" rule.
    if (misbehaviour.mode == MisbehaviourMode::Normal && serviceCode == "*") {
        // Only the "*" entry is dropped on normal, since a missing "*" already means normal for
        // every service without an entry of its own.
        byService_.erase(serviceCode);
    } else {
        // Any other mode, and normal for a named service, is stored here, replacing an earlier
        // entry for that code.
        byService_[serviceCode] = misbehaviour;
    }
}

void MisbehaviourTable::clear() {
    std::lock_guard lock(mutex_);
    byService_.clear();
}

Misbehaviour MisbehaviourTable::lookup(const std::string& serviceCode) const {
    std::lock_guard lock(mutex_);
    auto it = byService_.find(serviceCode);
    // A service's own entry wins over "*"; with neither, the default Misbehaviour is Normal.
    if (it == byService_.end()) it = byService_.find("*");
    return it == byService_.end() ? Misbehaviour{} : it->second;
}

nlohmann::json MisbehaviourTable::snapshot() const {
    std::lock_guard lock(mutex_);
    nlohmann::json table = nlohmann::json::object();
    // Each stored code appears with its describe() text, including services explicitly set to
    // normal.
    for (const auto& [code, misbehaviour] : byService_) table[code] = misbehaviour.describe();
    return table;
}

}  // namespace gateway
