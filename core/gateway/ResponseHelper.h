#pragma once

#include <optional>

#include <nlohmann/json.hpp>

// Reading the gateway envelope: {"status": "Y" on success, "results", "errorCode"}.
// The tests are pure and run on any thread; the error alert is always queued on the main loop.
namespace ResponseHelper {

// Which "status" texts mean success: "Y" alone, or, for the few services whose answers the
// screens have always taken in either case, "y" as well.
enum class StatusCase { UpperOnly, EitherCase };

// True when the answer is an object whose "status" is the text "Y"; otherwise queues the
// error alert for its "errorCode" and answers false.
bool isResponseStatusYes(const std::optional<nlohmann::json>& answer);
// The same test without any alert: every screen that reads the status itself asks here.
bool isResponseStatusYesForNotShowErrorMessage(const std::optional<nlohmann::json>& answer,
                                               StatusCase accepts = StatusCase::UpperOnly);
// "results" when it is a list (or an object); none otherwise.
const nlohmann::json* getResultList(const nlohmann::json& answer);
const nlohmann::json* getResultDict(const nlohmann::json& answer);
// Queues an alert with the code's text ("error.<code>"), the code itself when no text exists,
// or, without a code, the general sentence that the operation could not be completed.
void showErrorMessage(const nlohmann::json* errorCode);
// The message the alert for a code shows; never empty.
std::string errorText(const nlohmann::json* errorCode);

}  // namespace ResponseHelper
