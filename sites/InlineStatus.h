#pragma once

#include <optional>

#include <nlohmann/json.hpp>

// The status test of the screens that read the envelope themselves and only log a refusal:
// the answer is an object whose "status" is "Y" or, where a screen accepts it, "y".
namespace InlineStatus {

enum class Accepts { UpperOnly, EitherCase };

bool isYes(const std::optional<nlohmann::json>& answer, Accepts accepts);

}  // namespace InlineStatus
