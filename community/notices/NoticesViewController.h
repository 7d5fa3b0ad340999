#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "community/notices/NoticePaging.h"
#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The signed-in member's notices in the gateway's order: the first page when the screen opens
// and on every pull down, further pages of ten on a pull up, and a notice deleted by sliding its
// row aside. The empty-state picture covers the list until an answer brings notices.
class NoticesViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
public:
    static constexpr const char* kListService = "QN_APP_MESSAGE_LIST";
    static constexpr const char* kRemoveService = "QN_APP_MESSAGE_REMOVE";

    ~NoticesViewController() override;

    std::shared_ptr<ui::TableView> myTable;
    nlohmann::json dataSource = nlohmann::json::array();
    std::shared_ptr<CustomBGImageView> myBGImageView;
    int64_t pageCount() const { return paging_.pageCount(); }

    void loadNewData();
    void loadMoreData();

    // Table.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
    bool canEditRow(ui::TableView& table, ui::IndexPath indexPath) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                            ui::IndexPath indexPath) override;
    std::string titleForDeleteConfirmationButton(ui::TableView& table,
                                                 ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    nlohmann::json requestBody() const;
    void didLoadFirstPage(const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFailFirstPage(const RequestOperation* operation, const foundation::Error& error);
    void didLoadMore(const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFailMore(const RequestOperation* operation, const foundation::Error& error);
    void didRemove(const RequestOperation& operation, QNRequestManager::Answer answer);
    void endHeaderRefresh();
    void endFooterRefresh();
    void showBackground(bool shown);

    NoticePaging paging_;
};
