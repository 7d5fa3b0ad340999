/*
 * Loads a site's weekly prices and shows them as a table of fixed-height price cells. viewDidLoad
 * requests the rows, titles the bar and builds the table, with the controller as data source and
 * delegate reading from dataSource_. An accepted answer reloads the table, and an answer without
 * results shows the empty state over a hidden table. A failure is only logged.
 */
#include "sites/oldsitepage/MainPriceViewController.h"

#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/oldsitepage/EmptyStateView.h"
#include "sites/oldsitepage/MainPriceTableViewCell.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void MainPriceViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    getData();
    initNavigationBarTitle();
    initTableView();
}

void MainPriceViewController::getData() {
    dataSource_ = nlohmann::json::array();
    // Without project_id no request is made, so the table stays empty and no empty state appears
    // either.
    if (!project_id) return;
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_PRICE_TYPE", {{"project_id", *project_id}},
        ui::weakCallback(this, &MainPriceViewController::didAnswer), logOnlyFailure("error-----"));
}

void MainPriceViewController::didAnswer(const RequestOperation&, QNRequestManager::Answer answer) {
    foundation::log("responseObject-----{}", answer.logText());
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    const auto* results = answer.results();
    if (!results) {
        createBackgroundImage();
        return;
    }
    // Rows of another kind than a list count as none.
    dataSource_ = results->is_array() ? *results : nlohmann::json::array();
    myTable->reloadData();
}

void MainPriceViewController::initNavigationBarTitle() {
    auto title = std::make_shared<ui::Label>(ui::Rect(0, 0, 30, 25));
    title->setText(titleString);
    title->setTextColor(ui::Color::white());
    title->setFont(ui::Font::system(14));
    title->setClipsToBounds(true);
    navigationItem().setTitleView(title);
}

void MainPriceViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable->setName("priceList");
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    view()->addSubview(myTable);
}

void MainPriceViewController::createBackgroundImage() {
    EmptyStateView::addTo(*view());
    // Alpha 0 hides the table without removing it, leaving the empty state as the only visible
    // content.
    myTable->setAlpha(0);
}

int MainPriceViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSource_.size());
}

double MainPriceViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    // Every row has the cell's fixed height of 160, which holds the desk block ending at 80 and
    // the office block ending at 160.
    return MainPriceTableViewCell::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> MainPriceViewController::cellForRow(ui::TableView& table,
                                                                       ui::IndexPath at) {
    auto cell = table.dequeueReusableCell(
        "cell", [&] { return std::make_shared<MainPriceTableViewCell>("cell"); });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setDataWithDictionary(dataSource_[static_cast<size_t>(at.row)]);
    return cell;
}
