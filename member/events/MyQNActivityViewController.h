#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/PulledList.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// "我的活动": the events the member signed up for, asked for by the member's mobile number, all
// in one answer. A card opens the event's page without its sign-up.
class MyQNActivityViewController : public ui::ViewController,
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
