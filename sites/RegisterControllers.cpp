#include "sites/RegisterControllers.h"

#include "sites/HomePageViewController.h"
#include "sites/OfficeLocationViewController.h"
#include "ui/ControllerRegistry.h"

namespace sites {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<HomePageViewController>();
    registry.registerClass<OfficeLocationViewController>();
}

}  // namespace sites
