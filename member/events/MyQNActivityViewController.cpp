/*
 * Lists the member's signed-up events. viewDidLoad builds a pulled list whose pull calls
 * loadNewData, which posts the member's phone to the gateway; didAnswer and didFail hand the
 * outcome to the list. The table's data source reads rows back from the list's shown entries, and
 * a selected row pushes the registered event-detail page with that event.
 */
#include "member/events/MyQNActivityViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/shell/EventDetailScreen.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/common/MemberPhone.h"
#include "member/events/MyQNActivityTableViewCell.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {
constexpr const char* kCellIdentifier = "cell";
}

void MyQNActivityViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("我的活动");
    // The list takes the screen's full width and its height less 64.
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    list = PulledList::make(*view(), {.name = "eventList", .area = ui::Rect(0, 0, w, h - 64)},
                            ui::weakCallback(this, &MyQNActivityViewController::loadNewData));
    list->table->setRowHeight(70);
    list->table->setDataSource(this);
    list->table->setDelegate(this);
    // begin runs only after the table's data source and delegate are set, so cellForRow is in
    // place for whatever the list shows first.
    list->begin();
}

void MyQNActivityViewController::loadNewData() {
    // Without a number there is nobody to ask for: the empty picture, and no request.
    auto phone = MemberPhone::current();
    if (!phone) {
        list->showEmpty();
        return;
    }
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_ACTIVITY_ADD", {{"participant_phone", *phone}},
        ui::weakCallback(this, &MyQNActivityViewController::didAnswer),
        ui::weakCallback(this, &MyQNActivityViewController::didFail));
}

void MyQNActivityViewController::didAnswer(const RequestOperation&,
                                           QNRequestManager::Answer answer) {
    // Any status other than yes shows the empty picture and then the answer's code, and hands no
    // rows to the list.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        list->showEmpty();
        answer.showCode();
        return;
    }
    const nlohmann::json* events = ResponseHelper::getResultList(answer);
    if (!events) {
        // Null, or no list at all: the rows shown stay, the picture goes behind them.
        list->showEmpty();
        return;
    }
    // A list that is present, even an empty one, goes to the list in one piece, since no further
    // pages are ever asked for.
    list->didAnswer(*events);
}

void MyQNActivityViewController::didFail(const RequestOperation*, const foundation::Error& error) {
    // A failed request only logs and tells the list; unlike a refusal, it shows no code.
    foundation::log("error-----{}", error.describe());
    list->didFail();
}

int MyQNActivityViewController::numberOfRows(ui::TableView&, int) {
    // The count comes from the list's shown entries, the same source cellForRow reads, so the two
    // stay in step.
    return list->shownCount();
}

std::shared_ptr<ui::TableViewCell> MyQNActivityViewController::cellForRow(ui::TableView& table,
                                                                          ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made = std::make_shared<MyQNActivityTableViewCell>(ui::TableViewCellStyle::Default,
                                                                kCellIdentifier);
        return made;
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // A row the list no longer has leaves the dequeued cell's text as it was.
    if (const nlohmann::json* event = list->shownRow(indexPath.row)) {
        cell->setContentWithDictionary(*event);
    }
    return cell;
}

void MyQNActivityViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    auto navigation = navigationController();
    const nlohmann::json* event = list->shownRow(indexPath.row);
    // Without a navigation stack or an entry at that row, the tap only deselects.
    if (!navigation || !event) return;
    auto& registry = ui::ControllerRegistry::shared();
    // The detail page is made by its registered class name, so the name is checked before anything
    // is made.
    if (!registry.contains(EventDetailScreen::kClassName)) {
        foundation::log("{} is not registered; the event is not opened",
                        EventDetailScreen::kClassName);
        return;
    }
    auto screen = registry.make(EventDetailScreen::kClassName);
    if (auto detail = std::dynamic_pointer_cast<EventDetailScreen>(screen)) {
        detail->setMyDict(*event);
        // kWithoutSignUp asks the page to show the event without its sign-up, as the member has
        // already signed up.
        detail->setMyString(EventDetailScreen::kWithoutSignUp);
    } else {
        // A page that cannot take the event would show an empty one and offer the sign-up.
        foundation::log("{} takes no event; not opened", EventDetailScreen::kClassName);
        return;
    }
    // Only a page that took the event is pushed.
    navigation->pushViewController(screen, true);
}
