#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// "我的活动": the events the member signed up for, asked for by the member's mobile number, all
// in one answer. A card opens the event's page without its sign-up.
class MyQNActivityViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    void loadNewData();
    void loadMoreData();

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
    void didAnswer(const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFail(const RequestOperation* operation, const foundation::Error& error);
};
