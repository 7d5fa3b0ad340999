#include "member/RegisterControllers.h"

#include "member/MyQNViewController.h"
#include "member/company/My5TAddMembersViewController.h"
#include "member/company/My5TMemberManagementDetailViewController.h"
#include "member/company/My5TMembersManagementViewController.h"
#include "member/faq/My5TCommonProblemsViewController.h"
#include "member/managers/MainFloorManagerViewController.h"
#include "ui/ControllerRegistry.h"
// Visits, entry records, floor managers, FAQ and the member's events.
#include "member/enter/MyQNEnterRecordViewController.h"
#include "member/enter/MyQNEnterViewController.h"
#include "member/events/MyQNActivityViewController.h"
#include "member/faq/My5TCommonProblemsDetailViewController.h"
#include "member/managers/MainFloorManagerDetailViewController.h"
#include "member/visits/MyQNBookViewController.h"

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

    // Visits, entry records, floor managers, FAQ and the member's events: the member centre's
    // rows open the first three by name, the others are here so that every screen of the
    // layer can be made by its name.
    registry.registerClass<MyQNBookViewController>();
    registry.registerClass<MyQNEnterViewController>();
    registry.registerClass<MyQNEnterRecordViewController>();
    registry.registerClass<MainFloorManagerDetailViewController>();
    registry.registerClass<My5TCommonProblemsDetailViewController>();
    registry.registerClass<MyQNActivityViewController>();
}

}  // namespace member
