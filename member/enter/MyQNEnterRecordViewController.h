#pragma once

#include <memory>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/ParentController.h"
#include "member/enter/MyQNEnterRecordView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"

// The older entry record page: a header card for the stay over a list of the member's
// spending. It asks for both, fills neither yet; when the entry record cannot be had the page
// gives way to a sad face and a tip.
class MyQNEnterRecordViewController : public ParentController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    void getRecordTopViewData();
    void getCustomerRecordData();
    void createBackgroundImage();
    void loadNewData();
    void loadMoreData();

    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    std::string titleForHeader(ui::TableView& table, int section) override;
    double heightForHeader(ui::TableView& table, int section) override;

    std::shared_ptr<MyQNEnterRecordView> recordTopView;
    std::shared_ptr<ui::View> separateView;
    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<ui::View> bottomView;
    // The failure state, once shown.
    std::shared_ptr<ui::ImageView> sadImageView;
    std::shared_ptr<ui::Label> tipsLabel;

protected:
    void viewDidLoad() override;

private:
    void initRecordTopView();
    void initTableView();
    void initBottomView();
    void didAnswerRecord(const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFailRecord(const RequestOperation* operation, const foundation::Error& error);
};
