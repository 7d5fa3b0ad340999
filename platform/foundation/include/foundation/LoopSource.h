#pragma once

#include <poll.h>

#include <span>
#include <vector>

namespace foundation {

// Something the run loop waits for beside its tasks and timers: descriptors (sockets) and a
// deadline of its own in real time. The loop asks it on its own thread before every wait and
// hands it what the wait found, so work on those descriptors needs no thread of its own and
// reaches the loop's thread without a hand-off.
class LoopSource {
public:
    virtual ~LoopSource() = default;

    // Before a wait: appends the descriptors to watch and answers the longest the loop may
    // sleep, in real seconds, before `dispatch` must run anyway (0 at once, infinity no limit).
    virtual double prepare(std::vector<pollfd>& watched) = 0;

    // After the wait, with the entries `prepare` appended and their `revents` filled (all zero
    // when the wait ended for another reason or timed out). Runs whatever is due.
    virtual void dispatch(std::span<const pollfd> watched) = 0;
};

}  // namespace foundation
