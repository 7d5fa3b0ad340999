#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/cache/ProjectListData.h"
#include "core/gateway/QNRequestManager.h"
#include "core/shell/QNScanViewControllerDelegate.h"
#include "core/widgets/BaseWebWiewController.h"
#include "core/widgets/CustomPickerView.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TextView.h"
#include "ui/TextViewDelegate.h"
#include "ui/WeakHandle.h"

// The repair report form: the member picks the city and the site, types what is broken and
// sends it. Made for a scanned product, it also looks the product up and writes it, in one
// line, into the repair page shown below the form; the report carries only the typed text.
// The values live in cellDetailMArray (city, site, text), never only in a cell: each row's
// cell is loaded anew whenever the table asks for it. What became of a report is told even when
// the member has left the form before the answer came.
class RepairReportViewController : public BaseWebWiewController,
                                   public QNScanViewControllerDelegate,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::TextViewDelegate {
public:
    static constexpr const char* kTitleKey = "repair_page.title";
    static constexpr const char* kTitleFallback = "repair report";
    static constexpr const char* kReportService = "QN_APP_REPAIR_RECORD";
    static constexpr const char* kProductService = "QN_APP_PRODUCT_INFO_QRY";
    // The page behind the form that shows the scanned product.
    static constexpr const char* kRepairPagePath = "/static/pages/repair.html";

    RepairReportViewController() = default;
    // The form for a scanned product.
    explicit RepairReportViewController(nlohmann::json product)
        : passInProduct(std::move(product)) {}
    static std::shared_ptr<RepairReportViewController> initWithProduct(nlohmann::json product) {
        return std::make_shared<RepairReportViewController>(std::move(product));
    }

    std::optional<nlohmann::json> passInProduct;
    std::shared_ptr<ui::TableView> repairTable;
    std::vector<std::string> cellTitleTextArray;
    std::vector<std::string> cellDetailMArray;
    std::vector<std::string> cityArray;
    ProjectListData::CityIdMap cityDictionary;
    ProjectListData::CityProjectMap cityProjectDictionary;
    nlohmann::json nowLocationProjectId;
    std::shared_ptr<CustomPickerView> myPickerView;

    // QNScanViewControllerDelegate.
    void onScanProduct(const nlohmann::json& code) override;

    void prepareCityAndProjectList();
    void setCellDetailLabelWithCellRow(int row, const std::string& text);
    void contextViewResignFirstResponder();
    void submitRepairReport();
    void getProductDescription(const std::optional<nlohmann::json>& code);
    void addContentWithProductDetail(const nlohmann::json* product);
    void addContentString(const std::string& text);

    // Table.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;
    // Text view.
    void didBeginEditing(ui::TextView& view) override;
    // The page: a description waiting for it goes in once it has loaded.
    void didFinishLoad(web::WebView& page) override;

protected:
    void viewDidLoad() override;

private:
    static bool isSmallScreen();
    std::shared_ptr<ui::TextView> contextView();
    void pickCity(int index);
    void pickSite(int index);
    void choose(int row, const std::string& name);
    void leaveForEmptyCache();
    using Handle = ui::WeakHandle<RepairReportViewController>;
    // Each request's overlay comes with its answer, which hides it.
    using Overlay = std::shared_ptr<ui::ProgressHUD>;
    static void didAnswerReport(Handle form, Overlay overlay, const RequestOperation& operation,
                                QNRequestManager::Answer answer);
    static void didFailReport(Handle form, Overlay overlay, const RequestOperation* operation,
                              const foundation::Error& error);
    void didAnswerProduct(const Overlay& overlay, const RequestOperation& operation,
                          QNRequestManager::Answer answer);
    void didFailProduct(const Overlay& overlay, const RequestOperation* operation,
                        const foundation::Error& error);
    static void showReported(Handle form, const std::string& message);
    void leaveToRoot();
    void applyPendingContent();

    std::optional<std::string> pendingContent_;
};
