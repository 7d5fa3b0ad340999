#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/SegmentedControl.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// "我的入驻": the member's current stay (start and end, contact phone, access card) under the
// segment "入驻记录"; the segment "历史入驻记录" has nothing of its own yet and shows the empty
// picture. Choosing the current segment again asks again; the pulls ask for nothing.
class MyQNEnterViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    // Index 0 asks for the current stay again, index 1 shows the history (the picture).
    void segmentContolAction();
    void getEnterRecordData();
    void loadNewData();
    void loadMoreData();
    void showBackgroundImage();
    void hideBackgroundImage();

    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;

    bool isRecord = true;
    bool isRecordHistory = false;
    // The last record received; an answer without one leaves it.
    std::optional<nlohmann::json> myDict;
    std::shared_ptr<CustomBGImageView> myBGImageView;
    std::shared_ptr<SegmentedControl> segmentControl;
    std::shared_ptr<ui::TableView> myTable;

protected:
    void viewDidLoad() override;

private:
    void createBackgroundImage();
    void initSegmentControl();
    void initTableView();
    void didAnswer(std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation& operation,
                   QNRequestManager::Answer answer);
    void didFail(std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation* operation,
                 const foundation::Error& error);
    void endLoading(const std::shared_ptr<ui::ProgressHUD>& hud);
};
