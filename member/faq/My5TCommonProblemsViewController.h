#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/PagedList.h"
#include "core/widgets/ParentController.h"
#include "ui/TableView.h"

// The FAQ: a paged list of questions with the start of each answer; a row opens the question
// and its answer as two bubbles. Asked on the open route, so it works signed out.
class My5TCommonProblemsViewController : public ParentController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
public:
    static constexpr const char* kTitleKey = "myqnpage.tablecell.faq.title";

    void loadNewData();
    void loadMoreData();

    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    // The pages: the table with its pull controls and the empty-state picture over it.
    std::shared_ptr<PagedList> list;
    std::shared_ptr<ui::TableView> myTable;

protected:
    void viewDidLoad() override;

private:
    void initTableView();
    void send(const PagedList::Request& request);
    void didAnswer(PagedList::Request request, const RequestOperation& operation,
                   QNRequestManager::Answer answer);
    void didFail(PagedList::Request request, const RequestOperation* operation,
                 const foundation::Error& error);
};
