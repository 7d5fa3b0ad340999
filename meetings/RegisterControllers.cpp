#include "meetings/RegisterControllers.h"

#include "meetings/MeetingRoomViewController.h"
#include "meetings/ServiceViewController.h"
#include "ui/ControllerRegistry.h"

namespace meetings {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<MeetingRoomViewController>();
    registry.registerClass<ServiceViewController>();
}

}  // namespace meetings
