#include "member/events/MyQNActivityViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/shell/EventDetailScreen.h"
#include "core/widgets/PullToRefresh.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/common/MemberPhone.h"
#include "member/events/MyQNActivityTableViewCell.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {
constexpr const char* kCellIdentifier = "cell";
}

void MyQNActivityViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("我的活动");
    dataSource = nlohmann::json::array();
    initTableView();
    createBackgroundImage();
}

void MyQNActivityViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    myTable->setName("eventList");
    myTable->setRowHeight(70);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    PullToRefresh::attach(*myTable,
                          ui::weakCallback(this, &MyQNActivityViewController::loadNewData),
                          ui::weakCallback(this, &MyQNActivityViewController::loadMoreData));
    view()->addSubview(myTable);
    myTable->refreshHeader()->beginRefreshing();
}

void MyQNActivityViewController::createBackgroundImage() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    myBGImageView = CustomBGImageView::create({0, 0, w, h - 64});
}

void MyQNActivityViewController::loadNewData() {
    // Without a number there is nobody to ask for: the empty picture, and no request.
    auto phone = MemberPhone::current();
    if (!phone) {
        PullToRefresh::endHeader(*myTable);
        myTable->setBackgroundView(myBGImageView);
        return;
    }
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_ACTIVITY_ADD", {{"participant_phone", *phone}},
        ui::weakCallback(this, &MyQNActivityViewController::didAnswer),
        ui::weakCallback(this, &MyQNActivityViewController::didFail));
}

void MyQNActivityViewController::didAnswer(const RequestOperation&,
                                           QNRequestManager::Answer answer) {
    PullToRefresh::endHeader(*myTable);
    if (!answer.accepted()) {
        myTable->setBackgroundView(myBGImageView);
        answer.showCode();
        return;
    }
    const nlohmann::json* events = answer.resultList();
    if (!events) {
        // Null, or no list at all: the rows shown stay, the picture goes behind them.
        myTable->setBackgroundView(myBGImageView);
        return;
    }
    myTable->setBackgroundView(nullptr);
    dataSource = *events;
    myTable->reloadData();
}

void MyQNActivityViewController::didFail(const RequestOperation*, const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    PullToRefresh::endHeader(*myTable);
}

void MyQNActivityViewController::loadMoreData() {
    PullToRefresh::endFooter(*myTable);
}

int MyQNActivityViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> MyQNActivityViewController::cellForRow(ui::TableView& table,
                                                                          ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made = std::make_shared<MyQNActivityTableViewCell>(ui::TableViewCellStyle::Default,
                                                                kCellIdentifier);
        return made;
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setContentWithDictionary(dataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void MyQNActivityViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    auto navigation = navigationController();
    if (!navigation || indexPath.row >= static_cast<int>(dataSource.size())) return;
    auto& registry = ui::ControllerRegistry::shared();
    if (!registry.contains(EventDetailScreen::kClassName)) {
        foundation::log("{} is not registered; the event is not opened",
                        EventDetailScreen::kClassName);
        return;
    }
    auto screen = registry.make(EventDetailScreen::kClassName);
    if (auto detail = std::dynamic_pointer_cast<EventDetailScreen>(screen)) {
        detail->setMyDict(dataSource[static_cast<size_t>(indexPath.row)]);
        detail->setMyString(EventDetailScreen::kWithoutSignUp);
    } else {
        // A page that cannot take the event would show an empty one and offer the sign-up.
        foundation::log("{} takes no event; not opened", EventDetailScreen::kClassName);
        return;
    }
    navigation->pushViewController(screen, true);
}
