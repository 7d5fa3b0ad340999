#pragma once

#include <algorithm>
#include <cstddef>

#include "CivilDate.h"

namespace gateway {

// Room for one more key in a table of at most `limit` keys, where a key that still counts (a
// lock, wrong tries or events not yet forgotten) is never given up: only keys whose moment to
// be forgotten has come leave, all of them at once. `nextRoom` remembers the earliest such
// moment of the keys kept (a lower bound: a key added later lowers it), so that a full table is
// not searched again before anything in it can leave. True when there is room.
template <class Map, class ForgettableAt>
bool makeRoomForKey(Map& entries, std::size_t limit, TimePoint now, TimePoint& nextRoom,
                    ForgettableAt forgettableAt) {
    if (entries.size() < limit) return true;
    if (now < nextRoom) return false;
    nextRoom = TimePoint::max();
    for (auto it = entries.begin(); it != entries.end();) {
        TimePoint at = forgettableAt(it->second);
        if (at <= now) {
            it = entries.erase(it);
        } else {
            nextRoom = std::min(nextRoom, at);
            ++it;
        }
    }
    return entries.size() < limit;
}

}  // namespace gateway
