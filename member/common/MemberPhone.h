#pragma once

#include <optional>
#include <string>

// The signed-in member's mobile number as the user info record holds it. The visits and the
// events are asked for by this number: without one there is nothing to ask for.
namespace MemberPhone {

// None when signed out, or when the record has no number (missing, null or blank).
std::optional<std::string> current();

}  // namespace MemberPhone
