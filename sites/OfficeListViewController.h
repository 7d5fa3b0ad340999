#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "sites/OfficeListTableViewCell.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The second step of a desk or office booking: the site's workplace groups free for the dates,
// of the kind booked, each with its prices and a count the member chooses. Next, behind the
// login gate, names the workplaces taken and opens them with their price.
class OfficeListViewController : public ui::ViewController,
                                 public OfficeListCellDelegate,
                                 private ui::TableViewDataSource,
                                 private ui::TableViewDelegate {
public:
    static constexpr double kBottomBarHeight = 49;

    // Keeps the search, forgets the groups and counts and asks the gateway for the groups.
    // Called before the screen is pushed; the answer may come before or after its view loads.
    void requestOfficeListDataWithRequestParameters(const nlohmann::json& parameters);
    // From a row: count 0 forgets the row's count.
    void changeSelectNumber(int64_t count, int row) override;
    void selectNextButton();

    const nlohmann::json& requestParameters() const { return requestParameters_; }
    const std::vector<nlohmann::json>& officeListDataArray() const { return officeListDataArray_; }
    const std::map<size_t, int64_t>& selectedCellRowAndNumberMDic() const { return selection_; }
    const std::shared_ptr<ui::TableView>& listTableView() const { return listTableView_; }

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;
    double heightForHeader(ui::TableView& table, int section) override;

    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);

    nlohmann::json requestParameters_ = nlohmann::json::object();
    std::vector<nlohmann::json> officeListDataArray_;
    std::map<size_t, int64_t> selection_;
    std::shared_ptr<ui::TableView> listTableView_;
};
