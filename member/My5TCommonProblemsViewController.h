/*
 * Declares the FAQ list controller, which is its own table data source and delegate. It keeps the
 * fetched entries in dataSource as a JSON array and routes each paged request through FaqPaging
 * tickets to private answer and failure handlers. paging() exposes the paging state read-only.
 */
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/ParentController.h"
#include "member/faq/FaqPaging.h"
#include "ui/TableView.h"

// The FAQ: a paged list of questions with the start of each answer; a row opens the question
// and its answer as two bubbles. Asked on the open route, so it works signed out.
class My5TCommonProblemsViewController : public ParentController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
public:
    static constexpr const char* kTitleKey = "myqnpage.tablecell.faq.title";

    ~My5TCommonProblemsViewController() override;

    // Each sends one POST for its page; the pull controls call them, and viewDidLoad starts the
    // first reload.
    void loadNewData();
    void loadMoreData();
    const FaqPaging& paging() const { return paging_; }

    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    // Rows in display order: replaced by a reload, appended to by a further page.
    nlohmann::json dataSource = nlohmann::json::array();
    std::shared_ptr<ui::TableView> myTable;
    // Shown behind the table when a reload fails or brings nothing to list.
    std::shared_ptr<CustomBGImageView> myBGImageView;

protected:
    void viewDidLoad() override;

private:
    void initTableView();
    void createBackgroundImage();
    void didAnswerReload(FaqPaging::Ticket ticket, const RequestOperation& operation,
                         QNRequestManager::Answer answer);
    void didFailReload(FaqPaging::Ticket ticket, const RequestOperation* operation,
                       const foundation::Error& error);
    void didAnswerMore(FaqPaging::Ticket ticket, const RequestOperation& operation,
                       QNRequestManager::Answer answer);
    void didFailMore(FaqPaging::Ticket ticket, const RequestOperation* operation,
                     const foundation::Error& error);

    // Issues the tickets; the answer handlers drop answers whose ticket it no longer reports as
    // current.
    FaqPaging paging_;
};
