#include "community/RegisterControllers.h"

#include "community/EventsViewController.h"
#include "community/HeadlinesViewController.h"
#include "community/QNScanViewController.h"
#include "community/RepairReportViewController.h"
#include "ui/ControllerRegistry.h"

namespace community {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<EventsViewController>();
    registry.registerClass<HeadlinesViewController>();
    registry.registerClass<QNScanViewController>();
    registry.registerClass<RepairReportViewController>();
}

}  // namespace community
