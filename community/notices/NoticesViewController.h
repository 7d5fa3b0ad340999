#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/PagedList.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// The signed-in member's notices in the gateway's order: the first page when the screen opens
// and on every pull down, further pages of ten on a pull up, and a notice deleted by sliding its
// row aside. The empty-state picture covers the list until an answer brings notices. The paging
// is the shared paged list's: a load-more that fails is asked again by the next one. What
// became of a deletion is told even when the member has left the list meanwhile.
class NoticesViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
public:
    static constexpr const char* kListService = "QN_APP_MESSAGE_LIST";
    static constexpr const char* kRemoveService = "QN_APP_MESSAGE_REMOVE";

    std::shared_ptr<PagedList> list;
    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<CustomBGImageView> myBGImageView;
    // The notices shown, in the gateway's order.
    const nlohmann::json& dataSource() const { return list->state().shownRows(); }
    // The page the next load-more asks for.
    int64_t pageCount() const { return list->state().nextPage(0); }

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
    void send(const PagedList::Request& request);
    void didAnswer(PagedList::Request request, const RequestOperation& operation,
                   QNRequestManager::Answer answer);
    void didFail(PagedList::Request request, const RequestOperation* operation,
                 const foundation::Error& error);
    static void didRemove(ui::WeakHandle<NoticesViewController> screen,
                          const RequestOperation& operation, QNRequestManager::Answer answer);
};
