#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// A test screen for booking what was found on site: it asks the gateway's product query about
// the products of ScanProductData for a fixed week, each time it is shown, and lists the answer
// by site (a section each) and product (name and price). Nothing in the app opens it yet.
class OnSiteBookingViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
public:
    static constexpr const char* kService = "QN_APP_PRODUCT_INFO_QRY";

    OnSiteBookingViewController();
    std::string layoutName() const override { return "OnSiteBookingViewController"; }

    std::shared_ptr<ui::Label> lbStartDateTitle, lbEndDateTitle, lbStartDate, lbEndDate;
    std::shared_ptr<ui::Label> lbNoResultText;
    std::shared_ptr<ui::TableView> tableView;
    nlohmann::json projectList = nlohmann::json::array();

    void requestProductInfo();

    int numberOfSections(ui::TableView& table) override;
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void didAnswer(const RequestOperation& operation, QNRequestManager::Answer answer);
    const nlohmann::json* productsOf(int section) const;
};
