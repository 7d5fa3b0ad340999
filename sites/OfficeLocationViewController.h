#pragma once

#include "core/widgets/ParentController.h"

// The office-locations tab root. For now it carries its title and the menu button; the list,
// the map and the city choice come with its own work.
class OfficeLocationViewController : public ParentController {
protected:
    void viewDidLoad() override;
};
