#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "ui/ViewController.h"

// The repair report form. For now it carries its title and the scanned product it was made
// with; the form itself comes with its own work.
class RepairReportViewController : public ui::ViewController {
public:
    static constexpr const char* kTitleKey = "repair_page.title";
    static constexpr const char* kTitleFallback = "repair report";

    RepairReportViewController() = default;
    // The form for a scanned product.
    explicit RepairReportViewController(nlohmann::json product)
        : passInProduct(std::move(product)) {}

    std::optional<nlohmann::json> passInProduct;

protected:
    void viewDidLoad() override;
};
