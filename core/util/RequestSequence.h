#pragma once

#include <cstdint>

// Numbers the requests of one kind a screen sends. Requests are never cancelled, so answers may
// overtake each other; only the answer to the newest request is taken, the others are dropped
// (whatever else they end, such as their progress overlay, still ends).
class RequestSequence {
public:
    // A new request is on its way: its number. Every earlier one is stale from now on.
    uint64_t begin() { return ++latest_; }
    bool isLatest(uint64_t request) const { return request == latest_; }

private:
    uint64_t latest_ = 0;
};
