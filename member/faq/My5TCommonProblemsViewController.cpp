/*
 * Runs the FAQ list. A paged list owns the table and its page state, and it calls send for each
 * first or further page. send posts to the open FAQ route, and didAnswer or didFail reports back
 * carrying the same request, so the list can match each outcome to what it asked for. Rows come
 * from the list's shown entries, and a tap pushes the detail page with that entry.
 */
#include "member/faq/My5TCommonProblemsViewController.h"

#include <string>

#include "core/alerts/MessageAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "member/faq/My5TCommonProblemsDetailViewController.h"
#include "member/faq/My5TCommonProblemsTableViewCell.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {

constexpr const char* kCellIdentifier = "cell";

// The entries of a page: the results' "faqs"; an empty list when the answer has none.
nlohmann::json faqsOf(const GatewayAnswer& answer) {
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    // A missing results object and a missing "faqs" both end as an empty list.
    const nlohmann::json* faqs = results ? Json::list(*results, "faqs") : nullptr;
    return faqs ? *faqs : nlohmann::json::array();
}

}  // namespace

void My5TCommonProblemsViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(Language::text(kTitleKey, ""));
    // The table has to exist before its refresh header can be started.
    initTableView();
    // The first load runs as the list first shows.
    myTable->refreshHeader()->beginRefreshing();
}

void My5TCommonProblemsViewController::initTableView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The first page is asked without any key; the gateway decides the size of a page.
    list = PagedList::make(*view(),
                           {.tabs = {{.initialNextPage = 2, .firstPage = std::nullopt}},
                            .area = ui::Rect(0, 0, w, h - 64)},
                           ui::weakCallback(this, &My5TCommonProblemsViewController::send));
    // myTable is the list's own table, kept so the rest of the controller can reach it directly.
    myTable = list->table;
    myTable->setName("faqList");
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    myTable->setRowHeight(80);
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::SingleLine);
    myTable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
}

void My5TCommonProblemsViewController::loadNewData() {
    // These only forward to the list, which decides which page to ask for and then calls send.
    list->reload();
}

void My5TCommonProblemsViewController::loadMoreData() {
    list->loadMore();
}

void My5TCommonProblemsViewController::send(const PagedList::Request& request) {
    nlohmann::json body = nlohmann::json::object();
    // Example: a further page 3 sends {"current_page": "3"}, with the number as a string; a first
    // page sends an empty object.
    if (request.kind == PagedListState::Kind::MorePage && request.page) {
        body["current_page"] = std::to_string(*request.page);
    }
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_FAQ", body,
        ui::weakCallback(this, &My5TCommonProblemsViewController::didAnswer, request),
        ui::weakCallback(this, &My5TCommonProblemsViewController::didFail, request));
}

void My5TCommonProblemsViewController::didAnswer(PagedList::Request request,
                                                 const RequestOperation&,
                                                 QNRequestManager::Answer answer) {
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        // The code is shown first, and the list is then told of the refusal, whichever page it
        // was.
        answer.showCode();
        list->didRefuse(request);
        return;
    }
    // An answer without entries still counts as answered, with an empty list.
    list->didAnswer(request, faqsOf(answer));
}

void My5TCommonProblemsViewController::didFail(PagedList::Request request, const RequestOperation*,
                                               const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    // A first page that never came shows the empty-state picture, as a refused one does; a
    // further page is asked again by the next pull-up.
    if (request.kind == PagedListState::Kind::FirstPage) {
        list->didRefuse(request);
    } else {
        list->didFail(request);
    }
}

int My5TCommonProblemsViewController::numberOfRows(ui::TableView&, int) {
    return list->shownCount();
}

std::shared_ptr<ui::TableViewCell> My5TCommonProblemsViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made = std::make_shared<My5TCommonProblemsTableViewCell>(
            ui::TableViewCellStyle::Default, kCellIdentifier);
        return made;
    });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // A row the list no longer has leaves the dequeued cell's text as it was.
    if (const nlohmann::json* entry = list->shownRow(indexPath.row)) {
        cell->setDataWithDictionary(*entry);
    }
    return cell;
}

void My5TCommonProblemsViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    auto navigation = navigationController();
    const nlohmann::json* entry = list->shownRow(indexPath.row);
    // Without a navigation stack or an entry at that row, the tap only deselects.
    if (!navigation || !entry) return;
    auto detail = std::make_shared<My5TCommonProblemsDetailViewController>();
    // The entry is copied into the detail page before the push, because its viewDidLoad reads
    // myDict.
    detail->myDict = *entry;
    navigation->pushViewController(detail, true);
}
