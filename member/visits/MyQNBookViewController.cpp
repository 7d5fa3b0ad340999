#include "member/visits/MyQNBookViewController.h"

#include "core/widgets/NavigationBar.h"
#include "core/widgets/PullToRefresh.h"
#include "foundation/Log.h"
#include "member/common/MemberPhone.h"
#include "member/visits/MyQNBookTableViewCell.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {
constexpr const char* kCellIdentifier = "cell";
}

void MyQNBookViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("我的预约");
    ::NavigationBar::setBackButtonTitle(*this, "");
    dataSource = nlohmann::json::array();
    initTableView();
    createBackgroundImage();
}

void MyQNBookViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable->setName("visitList");
    myTable->setRowHeight(70);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    PullToRefresh::attach(*myTable, ui::weakCallback(this, &MyQNBookViewController::loadNewData),
                          ui::weakCallback(this, &MyQNBookViewController::loadMoreData));
    view()->addSubview(myTable);
    // The first load runs as the list first shows.
    myTable->refreshHeader()->beginRefreshing();
}

void MyQNBookViewController::createBackgroundImage() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myBGImageView = CustomBGImageView::create({0, 0, w, h - 64});
}

void MyQNBookViewController::showBackgroundImage() {
    myTable->setBackgroundView(myBGImageView);
}

void MyQNBookViewController::loadNewData() {
    // Without a number there is nothing to ask for: an empty list, not a request for anyone's.
    auto phone = MemberPhone::current();
    if (!phone) {
        PullToRefresh::endHeader(*myTable);
        showBackgroundImage();
        return;
    }
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", *phone}},
        ui::weakCallback(this, &MyQNBookViewController::didAnswer),
        ui::weakCallback(this, &MyQNBookViewController::didFail));
}

void MyQNBookViewController::didAnswer(const RequestOperation&, QNRequestManager::Answer answer) {
    PullToRefresh::endHeader(*myTable);
    if (!answer.acceptedOrShowError()) {
        showBackgroundImage();
        return;
    }
    const nlohmann::json* rows = answer.resultList();
    if (!rows || !rows->is_array()) {
        showBackgroundImage();
        return;
    }
    myTable->setBackgroundView(nullptr);
    dataSource = *rows;
    myTable->reloadData();
}

void MyQNBookViewController::didFail(const RequestOperation*, const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    PullToRefresh::endHeader(*myTable);
    showBackgroundImage();
}

void MyQNBookViewController::loadMoreData() {
    PullToRefresh::endFooter(*myTable);
}

int MyQNBookViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> MyQNBookViewController::cellForRow(ui::TableView& table,
                                                                      ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made = std::make_shared<MyQNBookTableViewCell>(ui::TableViewCellStyle::Default,
                                                            kCellIdentifier);
        return made;
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (indexPath.row < static_cast<int>(dataSource.size())) {
        cell->setContentWithDictionary(dataSource[static_cast<size_t>(indexPath.row)]);
    }
    return cell;
}

void MyQNBookViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
}
