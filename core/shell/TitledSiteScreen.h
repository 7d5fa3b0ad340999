#pragma once

#include <optional>
#include <string>

// A screen of a layer above that its opener, holding it only by class name, gives a title and
// a site before pushing it (the older site page opens the floor-manager page so).
class TitledSiteScreen {
public:
    virtual ~TitledSiteScreen() = default;
    virtual void setTitleString(std::string title) = 0;
    virtual void setProjectId(std::optional<std::string> projectId) = 0;
};
