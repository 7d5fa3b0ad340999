/*
 * After the base load, sets the screen title to the language table's entry for kTitleKey.
 */
#include "meetings/MeetingRoomViewController.h"

#include "core/language/Language.h"

void MeetingRoomViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle(Language::text(kTitleKey));
}
