#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The event page of a layer above, as a screen that opens it holding it only by class name
// hands it the event before pushing it (the member's own events open it so, without the
// sign-up, by the mark "activity").
class EventDetailScreen {
public:
    static constexpr const char* kClassName = "EventsDetailViewController";
    static constexpr const char* kWithoutSignUp = "activity";

    virtual ~EventDetailScreen() = default;
    virtual void setMyDict(nlohmann::json event) = 0;
    virtual void setMyString(std::string text) = 0;
};
