/*
 * Numbers the room searches so that only the newest answer is kept, and pairs the rooms with the
 * copy of the form they were searched with.
 */
#include "meetings/rooms/FreeRoomList.h"

void FreeRoomList::drop() {
    // The number is discarded: beginning a search here only makes every answer on its way out of
    // date.
    searches_.begin();
    rooms_.reset();
    searched_.reset();
}

uint64_t FreeRoomList::beginSearch(const ConferenceSearchForm& form) {
    uint64_t search = searches_.begin();
    rooms_.reset();
    searched_ = form;
    return search;
}

bool FreeRoomList::take(uint64_t search, nlohmann::json rooms) {
    if (!searches_.isLatest(search) || !searched_) return false;
    rooms_ = rooms.is_array() ? std::move(rooms) : nlohmann::json::array();
    return true;
}

std::optional<FreeRoomList::Tapped> FreeRoomList::roomAt(size_t row) const {
    if (!rooms_ || !searched_ || row >= rooms_->size()) return std::nullopt;
    return Tapped{(*rooms_)[row], *searched_};
}
