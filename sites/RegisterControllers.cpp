/*
 * Hands each of the six site and booking screen classes, from the home page to the tour form, to
 * the shared ui::ControllerRegistry with one registerClass call apiece; a class registered here
 * needs its header included above.
 */
#include "sites/RegisterControllers.h"

#include "sites/BookOfficeViewController.h"
#include "sites/BookTourViewController.h"
#include "sites/HomePageViewController.h"
#include "sites/OfficeListViewController.h"
#include "sites/OfficeSelectedViewController.h"
#include "sites/locations/OfficeLocationViewController.h"
#include "ui/ControllerRegistry.h"

namespace sites {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<HomePageViewController>();
    registry.registerClass<OfficeLocationViewController>();
    registry.registerClass<BookOfficeViewController>();
    registry.registerClass<OfficeListViewController>();
    registry.registerClass<OfficeSelectedViewController>();
    registry.registerClass<BookTourViewController>();
}

}  // namespace sites
