#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/shell/TitledSiteScreen.h"
#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/ParentController.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"

// The page "我的经理": the floor managers of the site where the member stays now. It finds the
// site itself, from the member's entry record, then asks for that site's managers.
class MainFloorManagerViewController : public ParentController,
                                       public TitledSiteScreen,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate {
public:
    static constexpr const char* kNoStay = "您还没有入驻，请前去入驻";

    void setTitleString(std::string title) override { titleString = std::move(title); }
    void setProjectId(std::optional<std::string> id) override { project_id = std::move(id); }
    // Set by an opener; the page shows neither and finds the member's site itself.
    std::string titleString;
    std::optional<std::string> project_id;

    void getEnterRecordData();
    void getManagerDataWithProjectID(const std::string& projectId);
    void showTableView();
    void hideTableView();

    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    nlohmann::json dataSource = nlohmann::json::array();
    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<CustomBGImageView> myBGImageView;

protected:
    void viewDidLoad() override;

private:
    void initTableView();
    void createBackgroundImage();
    void didAnswerRecord(const RequestOperation& operation, QNRequestManager::Answer answer);
    void didAnswerManagers(std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation& operation,
                           QNRequestManager::Answer answer);
    void didFailManagers(std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation* operation,
                         const foundation::Error& error);
};
