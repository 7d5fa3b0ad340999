#include "member/RegisterControllers.h"

#include "member/MainFloorManagerViewController.h"
#include "member/My5TCommonProblemsViewController.h"
#include "member/MyQNViewController.h"
#include "ui/ControllerRegistry.h"

namespace member {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<MyQNViewController>();
    registry.registerClass<MainFloorManagerViewController>();
    registry.registerClass<My5TCommonProblemsViewController>();
}

}  // namespace member
