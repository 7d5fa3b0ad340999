#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// How the registration and password-reset screens read the gateway's answer. They test the
// status themselves and show the raw error code, not the error-text lookup.
struct AccountAnswer {
    // "status" is the text "Y".
    bool accepted = false;
    // What the alert says; none when nothing is shown. For an accepted answer it is the text in
    // "results", for a refused one its "errorCode" as text.
    std::optional<std::string> message;

    // Never throws: an answer of the wrong shape is refused without a message.
    static AccountAnswer read(const std::optional<nlohmann::json>& answer);
};
