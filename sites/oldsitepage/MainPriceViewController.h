#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/ParentController.h"
#include "ui/TableView.h"

// A site's weekly prices, a row per floor. Asked once when the view loads, only with a site.
class MainPriceViewController : public ParentController,
                                private ui::TableViewDataSource,
                                private ui::TableViewDelegate {
public:
    // Set by the opener.
    std::string titleString;
    std::optional<std::string> project_id;

    std::shared_ptr<ui::TableView> myTable;
    const nlohmann::json& dataSource() const { return dataSource_; }

    void getData();
    void createBackgroundImage();

protected:
    void viewDidLoad() override;

private:
    void initNavigationBarTitle();
    void initTableView();
    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);
    int numberOfRows(ui::TableView&, int) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    double heightForRow(ui::TableView&, ui::IndexPath) override;

    nlohmann::json dataSource_ = nlohmann::json::array();
};
