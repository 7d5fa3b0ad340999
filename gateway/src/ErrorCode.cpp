/*
 * Maps each ErrorCode to the four-digit text sent on the wire and to a short English reason. Both
 * mappings are exhaustive switches over the enum, and each has a fallback after the switch for a
 * value outside the enumerators. The codes are grouped: 1xxx for sign-in and fields, 2xxx for
 * records and money, 3xxx for member-centre and community rules, and 9xxx for request-level
 * faults.
 */
#include "ErrorCode.h"

namespace gateway {

std::string wireCode(ErrorCode code) {
    switch (code) {
        case ErrorCode::NotSignedIn:
            return "1001";
        case ErrorCode::WrongCredentials:
            return "1002";
        case ErrorCode::WrongVerifyCode:
            return "1003";
        case ErrorCode::PhoneRegistered:
            return "1004";
        case ErrorCode::BadField:
            return "1005";
        case ErrorCode::TooManyTries:
            return "1006";
        case ErrorCode::UnknownRecord:
            return "2001";
        case ErrorCode::NoFreePlace:
            return "2002";
        case ErrorCode::BalanceTooLow:
            return "2003";
        case ErrorCode::UnknownService:
            return "9001";
        case ErrorCode::MalformedRequest:
            return "9002";
        case ErrorCode::NotAllowed:
            return "3001";
        case ErrorCode::EventClosed:
            return "3002";
        case ErrorCode::AlreadySignedUp:
            return "3003";
    }
    // Reached only for a value outside the enumerators, for example one produced by a cast; it is
    // answered as a malformed request.
    return "9002";
}

std::string reason(ErrorCode code) {
    switch (code) {
        case ErrorCode::NotSignedIn:
            return "not signed in or token unknown";
        case ErrorCode::WrongCredentials:
            return "wrong account or password";
        case ErrorCode::WrongVerifyCode:
            return "wrong verification code";
        case ErrorCode::PhoneRegistered:
            return "phone number already registered";
        case ErrorCode::BadField:
            return "a required field is empty or malformed";
        case ErrorCode::TooManyTries:
            return "too many tries; wait and try again";
        case ErrorCode::UnknownRecord:
            return "unknown record";
        case ErrorCode::NoFreePlace:
            return "no free workplace or room left";
        case ErrorCode::BalanceTooLow:
            return "balance too low";
        case ErrorCode::UnknownService:
            return "unknown service";
        case ErrorCode::MalformedRequest:
            return "malformed request";
        case ErrorCode::NotAllowed:
            return "not allowed for this member";
        case ErrorCode::EventClosed:
            return "the event takes no more sign-ups";
        case ErrorCode::AlreadySignedUp:
            return "already signed up for the event";
    }
    // Same fallback as wireCode, so the code and the reason stay paired.
    return "malformed request";
}

}  // namespace gateway
