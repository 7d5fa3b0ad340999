#pragma once

#include "ui/ViewController.h"

// The meeting-room search. For now it carries its title; the search form and the room list
// come with its own work.
class MeetingRoomViewController : public ui::ViewController {
public:
    static constexpr const char* kTitleKey = "meetingroom.title";

protected:
    void viewDidLoad() override;
};
