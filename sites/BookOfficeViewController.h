#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/cache/SiteChoice.h"
#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomDatePickerView.h"
#include "core/widgets/CustomPickerView.h"
#include "sites/LeaseTerms.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The first step of a desk or office booking: the city and the site (from the home page or a
// site page, changeable here), the check-in date within the bookable range, and the lease
// length in days or months by product type. While it opens it asks the gateway for the
// bookable range, the product class names and the price-type table, which the next steps use.
// Next works out the check-out date and opens the workplace groups.
class BookOfficeViewController : public ui::ViewController,
                                 private ui::TableViewDataSource,
                                 private ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr double kBottomBarHeight = 49;
    enum Service {
        BookTimeScope = 1,
        ProductLargeClass = 2,
        PriceTypes = 3,
        ProductSmallClass = 4
    };
    enum Row { CityRow = 0, SiteRow = 1, DateRow = 2, LeaseRow = 3 };

    void prepareCityAndProjectList();
    // `overlay`: the request's progress overlay, which its answer hides.
    void requestBookOfficeViewDataByRequestService(
        Service service, const nlohmann::json& parameters = nullptr,
        std::shared_ptr<ui::ProgressHUD> overlay = nullptr);
    // The check-out date for `count` units from the date row; none while there is no date.
    // For a monthly lease it also records the length in BookStationShareData.
    std::optional<std::string> getCheckoutDateStrWithBookTime(long count);
    // Keeps a row's value and shows it (the lease row with its check-out date).
    void setCellDetailLabelWithCellRow(int row, const std::string& text);
    void selectNextButton();
    void hiddenPickerViews();

    const std::array<std::string, 4>& cellDetailMArray() const { return cellDetailMArray_; }
    std::optional<nlohmann::json> nowLocationProjectId() const { return choice_.projectId(); }
    const std::shared_ptr<ui::TableView>& officeTableView() const { return officeTableView_; }
    const std::shared_ptr<CustomPickerView>& myPickerView() const { return myPickerView_; }
    const std::shared_ptr<CustomDatePickerView>& datePickerView() const { return datePickerView_; }
    const std::shared_ptr<ui::ImageView>& projectImageView() const { return projectImageView_; }
    const std::shared_ptr<ui::Label>& projectCaptionLabel() const { return projectCaptionLabel_; }

protected:
    void viewDidLoad() override;

private:
    // TableViewDataSource, TableViewDelegate.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    void setUpTableAndSitePanel();
    void setUpBottomBar();
    void setProjectImageViewWithProjectName(const std::string& site);
    // The text a row shows for its value.
    std::string shownText(int row) const;
    void showDataError();
    void popForm();
    // OK in a picker of cities or sites: the row of the list it showed.
    void didPickCity(const SiteChoice::Offer& shown, int row);
    void didPickSite(const SiteChoice::Offer& shown, int row);
    void didPickCount(int row);
    void didPickDate(const std::string& date);

    void didAnswer(Service service, const std::shared_ptr<ui::ProgressHUD>& overlay,
                   const RequestOperation&, QNRequestManager::Answer answer);
    void didFail(const std::shared_ptr<ui::ProgressHUD>& overlay, const RequestOperation*,
                 const foundation::Error& error);

    LeaseTerms terms_;
    SiteChoice choice_;
    std::array<std::string, 4> cellTitleTextArray_;
    std::array<std::string, 4> cellDetailMArray_;
    ProjectListData::ImageUrlMap projectImagePathsDictionary_;
    std::shared_ptr<ui::TableView> officeTableView_;
    std::shared_ptr<ui::ImageView> projectImageView_;
    std::shared_ptr<ui::Label> projectCaptionLabel_;
    std::shared_ptr<CustomPickerView> myPickerView_;
    std::shared_ptr<CustomDatePickerView> datePickerView_;
};
