#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/PulledList.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// "我的预约": the site visits booked under the member's mobile number, all in one answer. The
// list pulls down to ask again; pulling up asks for nothing. Rows are read only.
class MyQNBookViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    void loadNewData();

    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    std::shared_ptr<PulledList> list;

protected:
    void viewDidLoad() override;

private:
    void didAnswer(const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFail(const RequestOperation* operation, const foundation::Error& error);
};
