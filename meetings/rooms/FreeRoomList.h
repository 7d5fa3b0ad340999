#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/util/RequestSequence.h"
#include "meetings/rooms/ConferenceSearchForm.h"

// The free rooms listed under the meeting-room search form, and the form that found them.
// Searches are numbered and never cancelled; only the newest one's answer is taken. The rooms
// belong to the form as it was when their search was sent: a change of the form drops them at
// once, so no room of another site, day or window can be tapped while the new answers are on
// their way, and a tapped room is booked with the form that found it.
class FreeRoomList {
public:
    // A room shown and the form its search was sent with.
    struct Tapped {
        const nlohmann::json& room;
        const ConferenceSearchForm& form;
    };

    // The form changed and will search again: the rooms go, and no answer on its way counts.
    void drop();
    // A search for `form` as it is now: the rooms go. Answers the search's number.
    uint64_t beginSearch(const ConferenceSearchForm& form);
    bool isLatest(uint64_t search) const { return searches_.isLatest(search); }
    // The rooms the newest search found; false (nothing changes) for any other search.
    bool take(uint64_t search, nlohmann::json rooms);

    // None until the newest search has found rooms (or none).
    const std::optional<nlohmann::json>& rooms() const { return rooms_; }
    size_t count() const { return rooms_ ? rooms_->size() : 0; }
    // The room at `row` with the form that found it; none when no room stands there.
    std::optional<Tapped> roomAt(size_t row) const;

private:
    RequestSequence searches_;
    std::optional<nlohmann::json> rooms_;
    std::optional<ConferenceSearchForm> searched_;  // the form of the newest search
};
