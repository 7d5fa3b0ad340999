#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"

// The sign-in exchange: a code, then a token from the OAuth scope route, then the member's
// record. What it gets is stored whatever becomes of the screen that started it: the token in
// the gateway client, the record in QNLoginStatus. A member who leaves the login screen while
// it runs is still signed in when it succeeds, and still told when it fails; only the screen's
// own updates are then skipped.
//
// Neither step logs an address with its query, the code, the answer of the token step, the
// token, the digest or the client secret.
namespace LoginExchange {

// How far an exchange got, as the sign-in states name it.
enum class Outcome {
    NoToken,        // no code or no token, without a word from the gateway (the member stays)
    Refused,        // the gateway refused a step: `refusal` says why
    TokenHeld,      // the token is stored; the record comes next
    RecordMissing,  // the token is held but the record could not be had: still signed out
    SignedIn,       // token and record stored
};

struct Result {
    Outcome outcome = Outcome::NoToken;
    // For Refused: the answer that refused, whose code the alert shows.
    GatewayAnswer refusal;
};

// Runs on the main thread, once per exchange.
using Completion = std::function<void(const Result&)>;

// Step 1 (blocking: background queue only): asks for an authorisation code; none on a
// transport error or an answer that is not an object holding "code". The HTTP status is not
// judged: the answer's body decides.
std::optional<std::string> requestCode();

// Step 2 (blocking: background queue only): trades the code, the account and the password's
// digest for a token and stores it in the gateway client (TokenHeld). Without a code nothing is
// sent (NoToken).
Result requestAccessToken(const std::optional<std::string>& code, const std::string& account,
                          const std::string& password);

// Step 3, from any thread: asks for the member's record with the held token and stores it;
// SignedIn when stored.
void requestUserInfo(Completion done);

}  // namespace LoginExchange
