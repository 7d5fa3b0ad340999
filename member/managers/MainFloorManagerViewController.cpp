/*
 * Loads the member's floor managers in two requests. The first fetches the member's entry record,
 * whose project_id names the site. The second fetches that site's managers into dataSource, which
 * the table shows as rows. Each rejected answer hides the table and reveals the background
 * picture; showTableView and hideTableView switch between the two by alpha. The manager request
 * carries a progress HUD that both of its callbacks hide. The project_id set by an opener is only
 * logged.
 */
#include "member/managers/MainFloorManagerViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/managers/MainFloorManagerTableViewCell.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {
constexpr const char* kCellIdentifier = "cell";
}

void MainFloorManagerViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle("我的经理");
    foundation::log("project_id = {}", project_id.value_or(""));
    // Reset before any request, so numberOfRows reports 0 until managers arrive.
    dataSource = nlohmann::json::array();
    getEnterRecordData();
    initTableView();
    // Added after the table, so it lies above it; at alpha 0 it stays invisible until
    // hideTableView.
    createBackgroundImage();
    ::NavigationBar::setBackButtonTitle(*this, "");
}

void MainFloorManagerViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // Leaves 64 of the screen height for the bars; on a 568-high screen, for example, the table is
    // 504 high.
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable->setName("managerList");
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    // Matches the card layout in the cell, 5 + 95 = 100.
    myTable->setRowHeight(100);
    myTable->setBackgroundColor(ui::Color::rgb(234, 234, 234));
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    view()->addSubview(myTable);
}

void MainFloorManagerViewController::createBackgroundImage() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myBGImageView = CustomBGImageView::create({0, 0, w, h - 64});
    myBGImageView->setAlpha(0);
    view()->addSubview(myBGImageView);
}

void MainFloorManagerViewController::showTableView() {
    myTable->setAlpha(1);
    myBGImageView->setAlpha(0);
}

void MainFloorManagerViewController::hideTableView() {
    myTable->setAlpha(0);
    myBGImageView->setAlpha(1);
}

void MainFloorManagerViewController::getEnterRecordData() {
    nlohmann::json body = nlohmann::json::object();
    // With no token, an empty string is sent rather than the key being left out.
    body["oauth_token"] = QNRequestManager::sharedManager().accessToken().value_or("");
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_ENTER_RECORD_QRY", body,
        ui::weakCallback(this, &MainFloorManagerViewController::didAnswerRecord),
        // The list stays as it is: empty, and shown.
        logOnlyFailure("error-----"));
}

void MainFloorManagerViewController::didAnswerRecord(const RequestOperation&,
                                                     QNRequestManager::Answer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        hideTableView();
        return;
    }
    // No result dictionary means the member has no entry record, hence the kNoStay message.
    const nlohmann::json* record = ResponseHelper::getResultDict(answer);
    if (!record) {
        hideTableView();
        MessageAlert::show(kNoStay);
        return;
    }
    // A stay without its site names no managers to ask for.
    std::string projectId = Json::labelText(*record, "project_id");
    if (projectId.empty()) {
        foundation::log("entry record without project_id");
        hideTableView();
        return;
    }
    // The table is shown before the managers arrive and stays empty until the second answer fills
    // dataSource.
    showTableView();
    getManagerDataWithProjectID(projectId);
}

void MainFloorManagerViewController::getManagerDataWithProjectID(const std::string& projectId) {
    // The HUD is passed to both callbacks, so whichever one runs hides it.
    auto hud = ui::ProgressHUD::show(view(), {.animated = true});
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_FLOOR_MANAGER_QRY", {{"project_id", projectId}},
        ui::weakCallback(this, &MainFloorManagerViewController::didAnswerManagers, hud),
        ui::weakCallback(this, &MainFloorManagerViewController::didFailManagers, hud));
}

void MainFloorManagerViewController::didAnswerManagers(std::shared_ptr<ui::ProgressHUD> hud,
                                                       const RequestOperation&,
                                                       QNRequestManager::Answer answer) {
    hud->hide(true);
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        hideTableView();
        return;
    }
    const nlohmann::json* results = answer.rawResults();
    // A missing result (a null pointer) passes this check and becomes an empty list below; only a
    // present non-array is rejected.
    if (results && !results->is_array()) {
        // Null, or anything that is no list: no managers to show.
        hideTableView();
        return;
    }
    showTableView();
    // For example, a results array of two managers gives numberOfRows 2 after the reload.
    dataSource = results ? *results : nlohmann::json::array();
    myTable->reloadData();
}

void MainFloorManagerViewController::didFailManagers(std::shared_ptr<ui::ProgressHUD> hud,
                                                     const RequestOperation*,
                                                     const foundation::Error& error) {
    hud->hide(true);
    // Unlike a rejected answer, a transport failure leaves the table and background as they were.
    foundation::log("error-----{}", error.describe());
}

int MainFloorManagerViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> MainFloorManagerViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made = std::make_shared<MainFloorManagerTableViewCell>(ui::TableViewCellStyle::Default,
                                                                    kCellIdentifier);
        return made;
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The row index is used unchecked; numberOfRows returns dataSource.size(), so the table asks
    // only for rows within it.
    cell->setDataWithDictionary(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void MainFloorManagerViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    // Rows lead nowhere; selection is just cleared, with animation.
    table.deselectRow(indexPath, true);
}
