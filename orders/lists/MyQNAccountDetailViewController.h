#pragma once

#include <memory>
#include <string>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/ParentController.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The consumption of one order's account. It asks the gateway for the order's records but
// shows none of them: one empty row when the answer is good, the empty-state picture when it is
// not. Nothing opens it.
class MyQNAccountDetailViewController : public ParentController,
                                        private ui::TableViewDataSource,
                                        private ui::TableViewDelegate {
public:
    static constexpr const char* kTitleKey = "order.account.detail";
    static constexpr const char* kEmptyImage = "sad~iphone";

    // Set by the opener.
    std::string order_id;

    const std::shared_ptr<ui::TableView>& myTable() const { return myTable_; }
    // The empty-state picture (null until shown).
    const std::shared_ptr<ui::ImageView>& emptyImage() const { return emptyImage_; }

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(ui::TableView&, int) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath at) override;

    void getOrderConsumptionData();
    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);
    void didFail(const RequestOperation*, const foundation::Error& error);
    void createBackgroundImage();

    std::shared_ptr<ui::TableView> myTable_;
    std::shared_ptr<ui::ImageView> emptyImage_;
    std::shared_ptr<ui::Label> emptyLabel_;
};
