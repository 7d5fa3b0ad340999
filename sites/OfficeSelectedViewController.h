#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/TwoToneLabel.h"
#include "sites/OfficeSelectedTableViewCell.h"
#include "sites/WorkplacePricing.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The last step of a desk or office booking: the chosen workplaces with picture, rent and
// deposit, and their total price for the stay, asked again after each removal. "Continue
// Select" goes back to the groups; "Submit Order", behind the login gate, hands the workplaces,
// the total and the dates to order submission, but only with a total the gateway gave for
// exactly the workplaces shown.
class OfficeSelectedViewController : public ui::ViewController,
                                     public OfficeSelectedTableViewCellDelegate,
                                     private ui::TableViewDataSource,
                                     private ui::TableViewDelegate {
public:
    static constexpr int kContinueTag = 100;
    static constexpr int kSubmitTag = 101;
    static constexpr const char* kNoRowsMessage = "请返回订位页面选择工位";
    static constexpr const char* kPriceFailedMessage = "价格查询失败，请返回上一页面重试";
    static constexpr const char* kPricePendingKey = "bookoffice.alert.pricepending";

    // Keeps the chosen workplaces' codes and dates and asks the gateway for the workplaces.
    // Called before the screen is pushed.
    void requestSelectedListDataWithRequestParameters(const nlohmann::json& parameters);
    // Asks for the price of the workplaces shown.
    void requestTotalPrice();
    void deleteBookedOfficeOrderWithRow(int row) override;
    void selectBottomButton(ui::Control& sender);

    const nlohmann::json& requestParameters() const { return requestParameters_; }
    const std::vector<nlohmann::json>& selectedListDataArray() const { return rows_; }
    const WorkplacePricing& pricing() const { return pricing_; }
    const std::shared_ptr<ui::TableView>& selectedListTableView() const { return tableView_; }
    const std::shared_ptr<TwoToneLabel>& totalPriceLabel() const { return totalPriceLabel_; }
    const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;
    double heightForHeader(ui::TableView& table, int section) override;

    void setUpTable();
    void setUpBottomBar();
    // "总计:   " and "￥" with the total as the gateway wrote it.
    void labelAttributedWithTitle(const std::string& total);
    // Puts the total and the bar as they stand on the views (once they exist).
    void showTotal();
    void reload();
    void submit();
    void popScreen();

    void didAnswerList(const RequestOperation&, QNRequestManager::Answer answer);
    void didAnswerPrice(uint64_t request, const RequestOperation&, QNRequestManager::Answer answer);
    void didFailPrice(uint64_t request, const RequestOperation*, const foundation::Error& error);

    nlohmann::json requestParameters_ = nlohmann::json::object();
    std::vector<nlohmann::json> rows_;
    WorkplacePricing pricing_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<TwoToneLabel> totalPriceLabel_;
    std::shared_ptr<ui::View> bottomView_;
    // What the total label shows: the gateway's total, "--" when unknown, or a plain "￥0" once
    // every workplace is removed.
    std::string totalShown_;
    bool totalPlain_ = false;
    // Shown by the first total and kept shown.
    bool barShown_ = false;
};
