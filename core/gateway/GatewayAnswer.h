#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ResponseHelper;

// A gateway answer as the client hands it to every caller: the envelope read once, here, and
// never handed out whole, so no screen or helper can read its keys by hand. Whatever the body
// was (none, a bare value, a list, an object of any shape) nothing here throws: a missing, null
// or mistyped part reads as none, and such an answer is neither accepted nor refused. Callers
// judge its status, take its results as a list or an object and show its error alert through
// ResponseHelper; the readers here are for the other parts a few callers need, and logText()
// for the log.
class GatewayAnswer {
public:
    // An empty body.
    GatewayAnswer() = default;
    explicit GatewayAnswer(std::optional<nlohmann::json> body);

    // The whole answer as one log line, compact, bad UTF-8 replaced; "(empty)" when nothing came.
    // Never for the answers that carry a secret (the sign-in's token, a payment's signing key):
    // those log only whether it was taken.
    std::string logText() const;
    // Nothing came: an empty body or a bare null.
    bool isEmpty() const { return !body_ || body_->is_null(); }

    // The gateway's own word that it did not do it: a status that is a text other than "Y". An
    // answer without a status (or no envelope at all) says nothing either way.
    bool refused() const { return status_ && *status_ != "Y"; }

    // The error code as the gateway gave it, for the log lines that print it whole; null when
    // it gave none.
    const nlohmann::json& code() const { return code_; }
    // The code as the alerts and most log lines show it: texts as they are, numbers as digits,
    // "" when there is none (Json::labelText).
    std::string codeText() const;
    // A code a member can be shown: a text or a number.
    bool hasCode() const { return code_.is_string() || code_.is_number(); }

    // The results of any kind; none when missing or null.
    const nlohmann::json* results() const;
    // The results exactly as they came, null included; none only when the answer names none.
    const nlohmann::json* rawResults() const;
    // The results when they are a text.
    std::optional<std::string> resultText() const;

    // The sentence the error alert shows for this answer's code (see textForCode).
    std::string errorText() const;
    // The alert that shows the code itself rather than its sentence, as some screens word a
    // refusal (with no code, the general sentence that the operation could not be completed).
    void showCode() const;

    // The code's sentence ("error.<code>" in the text tables), the code itself when the tables
    // have none, or, without a code, the general sentence that the operation could not be
    // completed: never empty.
    static std::string textForCode(std::string_view code);

private:
    friend class ResponseHelper;
    // The results when an object, which the holder of the answer may take apart.
    nlohmann::json* resultObject();

    std::optional<nlohmann::json> body_;
    std::optional<std::string> status_;  // when it is a text
    nlohmann::json code_;                // null when none
};
