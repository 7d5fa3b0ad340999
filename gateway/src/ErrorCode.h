#pragma once

#include <string>

namespace gateway {

// The error codes the gateway answers in an envelope's "errorCode". The app's text tables carry
// an "error.<code>" text for each, so the wire values never change.
enum class ErrorCode {
    NotSignedIn,       // 1001: no token, or a token the gateway does not know
    WrongCredentials,  // 1002: wrong account or password
    WrongVerifyCode,   // 1003: wrong or expired verification code
    PhoneRegistered,   // 1004: the phone number belongs to a member already
    BadField,          // 1005: a required field is missing, empty or malformed
    TooManyTries,      // 1006: locked for a while after wrong tries, or codes asked too often
    UnknownRecord,     // 2001: unknown site, product, order or record
    NoFreePlace,       // 2002: no free workplace or room left
    BalanceTooLow,     // 2003: balance too low
    UnknownService,    // 9001
    MalformedRequest,  // 9002: not JSON, not an object, too large, no service code
    // The member centre and community services:
    NotAllowed,       // 3001: not the company's administrator, no stay at the door's site
    EventClosed,      // 3002: the event is full or over
    AlreadySignedUp,  // 3003: the member is signed up for the event already
};

// "1001" and so on.
std::string wireCode(ErrorCode code);

// A short English reason, for people reading raw answers; the app shows its own texts.
std::string reason(ErrorCode code);

}  // namespace gateway
