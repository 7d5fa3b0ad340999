#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/WeakDelegate.h"

// What the meeting-room search form asks of the screen that holds it.
class ConferenceHeaderTableDelegate : public virtual ui::Delegate {
public:
    // The form changed and a search follows (at once, or once the site's hours for the day
    // are in): the rooms shown are no longer the form's.
    virtual void conferenceFormChanged() = 0;
    // Search the free rooms; none: there is nothing to search (no start time left).
    virtual void requestConferenceAvailableDataWithParameters(
        const std::optional<nlohmann::json>& parameters) = 0;
    // Show the date sheet between items[0] and items[1] (isStartDateCell), else a one-column
    // picker of the items. The choice comes back to the form.
    virtual void headerTableUseCustomPickerSelectCellDetailWithDataItems(
        const std::vector<std::string>& items, bool isStartDateCell) = 0;
    // There is no site list to search in: leave the screen.
    virtual void projectListNullDataPopViewController() = 0;
};
