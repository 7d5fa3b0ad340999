#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/HeadlinesDetailView.h"
#include "core/widgets/ParentController.h"

// A vendor's own web page, titled with the vendor's name. Only an http or https address is
// loaded; a vendor without one gets the failure picture.
class ServiceDetailWebViewController : public ParentController {
public:
    // The service vendor record, set before the view loads.
    nlohmann::json myDict = nlohmann::json::object();

    void initServiceDetailView();

    std::shared_ptr<HeadlinesDetailView> detailView;

protected:
    void viewDidLoad() override;
};
