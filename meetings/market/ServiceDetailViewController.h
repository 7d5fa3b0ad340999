#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/ParentController.h"
#include "meetings/market/PayButtonDelegate.h"
#include "meetings/market/ShowWebActionDelegate.h"
#include "ui/Button.h"
#include "ui/TableView.h"

// One vendor of the marketplace: head, introduction, business summary, a picture strip and the
// vendor's web address, which opens the vendor's page. Everything shown comes from the record the
// list hands over in `myDict`; the detail request is sent for its status only. The pay button is
// made hidden and nothing shows it.
class ServiceDetailViewController : public ParentController,
                                    public PayButtonDelegate,
                                    public ShowWebActionDelegate,
                                    private ui::TableViewDataSource,
                                    private ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "服务商详情";
    static constexpr int kSectionCount = 5;
    static constexpr int kWebSection = 4;

    // The service vendor record, set before the view loads.
    nlohmann::json myDict = nlohmann::json::object();

    void requesServiceDetailData();
    void payButtonAction();

    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<ui::View> footerView;
    std::shared_ptr<ui::Button> payButton;

protected:
    void viewDidLoad() override;

private:
    int numberOfSections(ui::TableView&) override { return kSectionCount; }
    int numberOfRows(ui::TableView&, int) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    std::string titleForHeader(ui::TableView&, int section) override;
    double heightForRow(ui::TableView&, ui::IndexPath at) override;
    double heightForHeader(ui::TableView&, int section) override;
    double heightForFooter(ui::TableView&, int section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView&, int section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath at) override;

    void addBottomView();
    void didAnswerDetail(const RequestOperation&, QNRequestManager::Answer answer);
};
