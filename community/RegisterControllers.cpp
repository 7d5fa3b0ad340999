#include "community/RegisterControllers.h"

#include "community/events/EventsDetailViewController.h"
#include "community/events/EventsViewController.h"
#include "community/headlines/HeadlinesDetailViewController.h"
#include "community/headlines/HeadlinesSearchViewController.h"
#include "community/headlines/HeadlinesViewController.h"
#include "community/notices/NoticesViewController.h"
#include "community/onsite/OnSiteBookingViewController.h"
#include "community/repair/RepairReportViewController.h"
#include "community/scan/QNScanViewController.h"
#include "ui/ControllerRegistry.h"

namespace community {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<EventsViewController>();
    registry.registerClass<HeadlinesViewController>();
    registry.registerClass<QNScanViewController>();
    registry.registerClass<RepairReportViewController>();
    // The member centre's notices row (a layer below) opens the notices by name; the others
    // are here so that every screen of the layer can be made by its name.
    registry.registerClass<NoticesViewController>();
    registry.registerClass<EventsDetailViewController>();
    registry.registerClass<DetailViewController>();
    registry.registerClass<HeadlinesDetailViewController>();
    registry.registerClass<HeadlinesSearchViewController>();
    registry.registerClass<OnSiteBookingViewController>();
}

}  // namespace community
