#include "meetings/RegisterControllers.h"

#include "meetings/market/ServiceDetailPayViewController.h"
#include "meetings/market/ServiceViewController.h"
#include "meetings/rooms/MeetingRoomDetailViewController.h"
#include "meetings/rooms/MeetingRoomViewController.h"
#include "meetings/rooms/MyConferenceViewController.h"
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
