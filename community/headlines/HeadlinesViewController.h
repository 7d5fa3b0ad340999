#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The headlines tab root: the operator's news, asked once when the view loads and again on a
// pull down (a pull up asks nothing: the one answer is the whole list). A tap opens the
// headline's page; the search button opens the headline search. A refusal or no list shows the
// empty-state picture behind the rows already shown; a failed transfer empties the list.
class HeadlinesViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    static constexpr const char* kService = "QN_APP_NEWS_HEADLINE";

    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<CustomBGImageView> myBGImageView;
    nlohmann::json dataSource = nlohmann::json::array();

    void loadNewData();
    void loadMoreData();
    void rightButtonAction();

    // Table.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
    double heightForHeader(ui::TableView& table, int section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // Each load's overlay comes with its answer, which hides it.
    void didAnswer(const std::shared_ptr<ui::ProgressHUD>& overlay,
                   const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFail(const std::shared_ptr<ui::ProgressHUD>& overlay, const RequestOperation* operation,
                 const foundation::Error& error);
    void showEmptyBackground(bool shown);
};
