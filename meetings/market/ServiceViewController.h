#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "meetings/market/ServiceSelectView.h"
#include "meetings/market/ServiceTopSelectView.h"
#include "meetings/market/ServiceVendorQuery.h"
#include "ui/ImageView.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The services marketplace tab root: the outside vendors the gateway lists for a category, a
// city and a filter, chosen in three drop-down menus above the list. On load it asks the three
// code lists in a chain (cities, categories, filters) and then the vendors; every choice and
// every pull asks the vendors again. A vendor opens its detail.
class ServiceViewController : public ui::ViewController,
                              private ui::TableViewDataSource,
                              private ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "Quorin服务";
    static constexpr const char* kNoDataText = "暂无数据";
    static constexpr int kVendorListTag = 1;
    static constexpr int kSelectListTag = 2;

    const ServiceVendorQuery& query() const { return query_; }
    // The kind of the drop-down opened last (none before the first tab tap).
    std::optional<ServiceVendorQuery::Kind> selectKind() const { return selectKind_; }
    const nlohmann::json& selectDataSource() const { return selectDataSource_; }

    // The chain's steps.
    void requesetCityNameData();
    void requestTypeData();
    void requesetScreeningData();
    // Asks the vendors for the current codes.
    void requestServiceVendorDataWithCatalog();
    void loadNewData();
    void loadMoreData();

    // A tab of the bar: opens the drop-down with that tab's list.
    void buttonAction(ui::Button& button);
    // The drop-down's close button.
    void close();

    std::shared_ptr<ServiceTopSelectView> selectTopView;
    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<ui::ImageView> bgImageView;
    std::shared_ptr<ui::TableView> seleceTableView;
    std::shared_ptr<ServiceSelectView> headView;
    std::shared_ptr<CustomBGImageView> myBGImageView;

protected:
    void viewDidLoad() override;

private:
    // TableViewDataSource, TableViewDelegate: both lists, told apart by tag.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    double heightForRow(ui::TableView& table, ui::IndexPath at) override;
    double heightForHeader(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath at) override;

    void initSelectTableView();
    void createBackgroundImageWhenWithoutData();
    void chooseRow(int row);
    void openVendor(int row);

    // The chain's step that asks the list of that kind: cities, then categories, then filters.
    using Kind = ServiceVendorQuery::Kind;
    void sendStep(Kind step);
    void didAnswerStep(Kind step, std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation&,
                       QNRequestManager::Answer answer);
    void didFailStep(Kind step, std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation*,
                     const foundation::Error& error);
    void takeNullList(Kind step);

    void didAnswerVendors(ServiceVendorQuery::VendorRequest request,
                          std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation&,
                          QNRequestManager::Answer answer);
    void didFailVendors(ServiceVendorQuery::VendorRequest request,
                        std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation*,
                        const foundation::Error& error);

    void showEmptyPicture(bool shown);
    void endPullDown();
    void closePanel();

    ServiceVendorQuery query_;
    std::optional<ServiceVendorQuery::Kind> selectKind_;
    nlohmann::json selectDataSource_ = nlohmann::json::array();
};
