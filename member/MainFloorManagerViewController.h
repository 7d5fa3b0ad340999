#pragma once

#include <optional>
#include <string>

#include "core/widgets/ParentController.h"

// The page "我的经理". For now it carries its title; the entry record and the managers' cards
// come with its own work.
class MainFloorManagerViewController : public ParentController {
public:
    // Set by an opener; the page shows neither and finds the member's site itself.
    std::string titleString;
    std::optional<std::string> project_id;

protected:
    void viewDidLoad() override;
};
