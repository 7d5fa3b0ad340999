#pragma once

#include <optional>
#include <string>

#include "core/shell/TitledSiteScreen.h"
#include "core/widgets/ParentController.h"

// The page "我的经理". For now it carries its title; the entry record and the managers' cards
// come with its own work.
class MainFloorManagerViewController : public ParentController, public TitledSiteScreen {
public:
    void setTitleString(std::string title) override { titleString = std::move(title); }
    void setProjectId(std::optional<std::string> id) override { project_id = std::move(id); }
    // Set by an opener; the page shows neither and finds the member's site itself.
    std::string titleString;
    std::optional<std::string> project_id;

protected:
    void viewDidLoad() override;
};
