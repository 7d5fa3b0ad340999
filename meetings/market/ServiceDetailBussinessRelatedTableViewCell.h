#pragma once

#include "meetings/market/ServiceDetailIntroductionTableViewCell.h"

// The vendor detail's business section: "navigation_member_services_summary", laid out as the
// introduction is.
class ServiceDetailBussinessRelatedTableViewCell : public ServiceDetailIntroductionTableViewCell {
public:
    static constexpr const char* kKey = "navigation_member_services_summary";

    ServiceDetailBussinessRelatedTableViewCell() : ServiceDetailIntroductionTableViewCell(kKey) {}
};
