#include "meetings/RegisterControllers.h"

#include "meetings/MeetingRoomDetailViewController.h"
#include "meetings/MeetingRoomViewController.h"
#include "meetings/MyConferenceViewController.h"
#include "meetings/ServiceDetailPayViewController.h"
#include "meetings/ServiceViewController.h"
#include "ui/ControllerRegistry.h"

namespace meetings {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<MeetingRoomViewController>();
    registry.registerClass<MeetingRoomDetailViewController>();
    registry.registerClass<MyConferenceViewController>();
    registry.registerClass<ServiceViewController>();
    // The vendor pay-amount page: nothing in the app leads to it, so scripts open it by name.
    registry.registerClass<ServiceDetailPayViewController>();
}

}  // namespace meetings
