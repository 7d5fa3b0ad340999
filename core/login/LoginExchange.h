#pragma once

#include <optional>
#include <string>

// The two synchronous steps of the sign-in exchange with the OAuth scope route. Both block:
// call them from a background queue only. Neither logs an address with its query, the code,
// the answer of the token step, the token, the digest or the client secret.
namespace LoginExchange {

// Step 1: asks for an authorisation code; none on a transport error or an answer that is not
// an object holding "code". The HTTP status is not judged: the answer's body decides.
std::optional<std::string> requestCode();

// Step 2: trades the code, the account and the password's digest for a token and stores it in
// the gateway client. False without a code (nothing is sent), on a transport error, on a failed
// envelope (its error alert is queued) or without "results.access_token".
bool requestAccessToken(const std::optional<std::string>& code, const std::string& account,
                        const std::string& password);

}  // namespace LoginExchange
