#include "member/RegisterControllers.h"

#include "member/MainFloorManagerViewController.h"
#include "member/My5TCommonProblemsViewController.h"
#include "member/MyQNViewController.h"
#include "member/company/My5TAddMembersViewController.h"
#include "member/company/My5TMemberManagementDetailViewController.h"
#include "member/company/My5TMembersManagementViewController.h"
#include "ui/ControllerRegistry.h"

namespace member {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<MainFloorManagerViewController>();
    registry.registerClass<My5TCommonProblemsViewController>();

    // The member centre tab and the company members.
    registry.registerClass<MyQNViewController>();
    registry.registerClass<My5TMembersManagementViewController>();
    registry.registerClass<My5TAddMembersViewController>();
    registry.registerClass<My5TMemberManagementDetailViewController>();
}

}  // namespace member
