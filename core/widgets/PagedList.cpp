/*
 * Builds a paged list's views and routes between them and its PagedListState. A pull-down, a
 * load-more or a tab tap asks the state for a numbered request and passes it to the screen through
 * the send callback. The screen's outcome comes back through didAnswer, didRefuse or didFail and
 * goes to the state. apply then turns the result into a table reload, the background picture and
 * the ending of the pull controls. The pull controls and the segmented control reach the list
 * through ui::weakCallback bindings to it.
 */
#include "core/widgets/PagedList.h"

#include "core/language/Language.h"
#include "core/widgets/PullToRefresh.h"
#include "ui/RefreshControl.h"
#include "ui/WeakCallback.h"

std::shared_ptr<PagedList> PagedList::make(ui::View& host, Options options, Send send) {
    std::vector<PagedListState::TabOptions> tabs = options.tabs;
    size_t tabCount = std::max<size_t>(1, options.tabTitles.size());
    // Options are padded with defaults to one per title, with at least one in total: three titles
    // and one option give three entries, the last two default.
    tabs.resize(std::max(tabs.size(), tabCount));
    auto list = std::make_shared<PagedList>(std::move(tabs));
    list->send_ = std::move(send);

    const ui::Rect area = options.area;
    bool withTabs = options.tabTitles.size() >= 2;
    // With tabs, an area at y 64 with maxY 564 puts the table at 104 with a height of 460. The 40
    // pt band above it holds the segmented control.
    double top = area.y() + (withTabs ? 40 : 0);
    ui::Rect listFrame(area.x(), top, area.width(), area.maxY() - top);

    list->table = std::make_shared<ui::TableView>(listFrame);
    list->table->setName("myTable");
    list->table->setShowsVerticalScrollIndicator(false);
    list->table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    list->table->setTableFooterView(std::make_shared<ui::View>());
    // The header's pull calls reload and the footer's calls loadMore. endPullControls later relies
    // on both controls being installed here.
    PullToRefresh::attach(*list->table, ui::weakCallback(list.get(), &PagedList::reload),
                          ui::weakCallback(list.get(), &PagedList::loadMore));
    host.addSubview(list->table);

    // Shown as the table's background, so the list stays in place and can be pulled again.
    list->emptyPicture = CustomBGImageView::create(listFrame);

    if (withTabs) {
        // The control is inset 20 pt on each side and sits 5 pt below the area's top, 30 pt tall,
        // inside the 40 pt band.
        list->segmentControl =
            SegmentedControl::create(ui::Rect(area.x() + 20, area.y() + 5, area.width() - 40, 30),
                                     options.tabTitles, options.tint);
        list->segmentControl->setName("segmentControl");
        list->segmentControl->setSelectedSegmentIndex(0);
        list->segmentControl->addAction(ui::ControlEvent::ValueChanged,
                                        ui::weakCallback(list.get(), &PagedList::segmentChanged));
        host.addSubview(list->segmentControl);
    }
    return list;
}

void PagedList::reload() {
    send(state_.reload());
}

void PagedList::showTab(int tab) {
    auto request = state_.showTab(tab);
    // The state clamps the tab, so reading it back keeps the control on the index that is actually
    // shown.
    if (segmentControl) segmentControl->setSelectedSegmentIndex(state_.shownTab());
    // The rows the new tab holds show at once, from the top; its answer replaces them.
    table->reloadData();
    table->setContentOffset(table->minimumContentOffset());
    showVisibility();
    // The new tab's first page is already counted as out, so a running header keeps going. A
    // footer left spinning by the old tab stops unless the new tab has a load-more of its own out.
    endPullControls();
    send(request);
}

void PagedList::loadMore() {
    auto request = state_.loadMore();
    // Before the shown tab's first page has come there is nothing to ask for, so only the controls
    // are ended.
    if (!request) {
        endPullControls();
        return;
    }
    send(*request);
}

void PagedList::segmentChanged() {
    showTab(segmentControl->selectedSegmentIndex());
}

void PagedList::send(const Request& request) {
    if (send_) send_(request);
}

void PagedList::didAnswer(const Request& request, const nlohmann::json& rows) {
    apply(request, state_.didAnswer(request, rows));
}

void PagedList::didRefuse(const Request& request) {
    apply(request, state_.didRefuse(request));
}

void PagedList::didFail(const Request& request) {
    apply(request, state_.didFail(request));
}

void PagedList::apply(const Request& request, PagedListState::Outcome outcome) {
    // An outcome for a tab that is not shown changes only that tab's state. The table displays the
    // shown tab, so it is neither reloaded nor restyled, but the controls are still ended.
    if (outcome.taken && request.tab == state_.shownTab()) {
        if (outcome.rowsChanged) table->reloadData();
        showVisibility();
    }
    endPullControls();
}

void PagedList::showVisibility() {
    bool rows = state_.shows(state_.shownTab()) == PagedListState::Shows::Rows;
    // A null background lets the table's own look through. The table itself always stays visible,
    // so it can be pulled again.
    table->setBackgroundView(rows ? nullptr : emptyPicture);
}

void PagedList::endPullControls() {
    int shown = state_.shownTab();
    // A control ends only once no request of its kind for the shown tab is out. With two
    // pull-downs overlapping, the header spins until the later one is settled.
    if (!state_.awaitsFirstPage(shown) && table->refreshHeader()->isRefreshing())
        PullToRefresh::endHeader(*table);
    if (!state_.awaitsMore(shown) && table->refreshFooter()->isRefreshing())
        PullToRefresh::endFooter(*table);
}
