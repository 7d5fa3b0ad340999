#pragma once

namespace testsupport {

// The limit of a test's wait for answers it sent. Every request ends by its own time-out (60 s
// unless it says otherwise), so a wait past that ends on the answers, however busy the machine:
// the limit only keeps a client that breaks that promise from hanging the run.
inline constexpr double kLongerThanAnyRequest = 75;

}  // namespace testsupport
