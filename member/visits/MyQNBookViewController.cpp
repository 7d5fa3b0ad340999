/*
 * Lists the visits booked under the member's mobile number in a PulledList. A pull runs
 * loadNewData, which queries by that number. Each answer either hands its rows to the list or
 * shows the list's empty state. The table takes its count and rows from the list, which holds the
 * data. Taps on rows are only deselected.
 */
#include "member/visits/MyQNBookViewController.h"

#include "core/gateway/ResponseHelper.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Log.h"
#include "member/common/MemberPhone.h"
#include "member/visits/MyQNBookTableViewCell.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {
constexpr const char* kCellIdentifier = "cell";
}

void MyQNBookViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("我的预约");
    ::NavigationBar::setBackButtonTitle(*this, "");
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The list is created inside this view with loadNewData as its reload action; its area leaves
    // 64 of the screen height for the bars.
    list = PulledList::make(*view(), {.name = "visitList", .area = ui::Rect(0, 0, w, h - 64)},
                            ui::weakCallback(this, &MyQNBookViewController::loadNewData));
    list->table->setRowHeight(70);
    list->table->setDataSource(this);
    list->table->setDelegate(this);
    // The first load runs as the list first shows.
    list->begin();
}

void MyQNBookViewController::loadNewData() {
    // Without a number there is nothing to ask for: an empty list, not a request for anyone's.
    auto phone = MemberPhone::current();
    if (!phone) {
        list->showEmpty();
        return;
    }
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_LOOK_HOUSE", {{"bespeak_visitor_telephone", *phone}},
        ui::weakCallback(this, &MyQNBookViewController::didAnswer),
        ui::weakCallback(this, &MyQNBookViewController::didFail));
}

void MyQNBookViewController::didAnswer(const RequestOperation&, QNRequestManager::Answer answer) {
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        list->showEmpty();
        return;
    }
    const nlohmann::json* rows = ResponseHelper::getResultList(answer);
    // A missing result list, or one that is not an array, shows the empty state, just as a
    // rejected status does.
    if (!rows || !rows->is_array()) {
        list->showEmpty();
        return;
    }
    list->didAnswer(*rows);
}

void MyQNBookViewController::didFail(const RequestOperation*, const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    // An answer that never came shows the picture too, behind the rows shown.
    list->showEmpty();
}

int MyQNBookViewController::numberOfRows(ui::TableView&, int) {
    // The list decides how many rows are shown.
    return list->shownCount();
}

std::shared_ptr<ui::TableViewCell> MyQNBookViewController::cellForRow(ui::TableView& table,
                                                                      ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made = std::make_shared<MyQNBookTableViewCell>(ui::TableViewCellStyle::Default,
                                                            kCellIdentifier);
        return made;
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The cell is filled only when the list has a record at this index.
    if (const nlohmann::json* visit = list->shownRow(indexPath.row)) {
        cell->setContentWithDictionary(*visit);
    }
    return cell;
}

void MyQNBookViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
}
