/*
 * Builds the table for a one-page list, hands its pull-down to the screen's send callback and ends
 * its pull-up at once, then keeps what the screen reports back. make wires everything; begin or a
 * pull reaches reload, which calls send_. The screen then calls didAnswer, showEmpty or didFail,
 * and each of these ends the header. Rows live in rows_ and are read back through shownCount and
 * shownRow.
 */
#include "core/widgets/PulledList.h"

#include "core/widgets/PullToRefresh.h"
#include "ui/RefreshControl.h"
#include "ui/WeakCallback.h"

std::shared_ptr<PulledList> PulledList::make(ui::View& host, Options options, Send send) {
    auto list = std::make_shared<PulledList>();
    list->send_ = std::move(send);
    list->table = std::make_shared<ui::TableView>(options.area);
    list->table->setName(std::move(options.name));
    list->table->setShowsVerticalScrollIndicator(false);
    list->table->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    list->table->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                     ui::AutoresizingFlexibleHeight);
    // The controls attach returns are not kept; begin reaches the header again through
    // table->refreshHeader().
    PullToRefresh::attach(*list->table, ui::weakCallback(list.get(), &PulledList::reload),
                          ui::weakCallback(list.get(), &PulledList::loadMore));
    host.addSubview(list->table);
    // Made with the table's area but never added as a subview: it appears only when showEmpty sets
    // it as the background view.
    list->emptyPicture = CustomBGImageView::create(options.area);
    return list;
}

void PulledList::begin() {
    table->refreshHeader()->beginRefreshing();
}

void PulledList::reload() {
    if (send_) send_();
}

void PulledList::loadMore() {
    // The one answer is the whole list: nothing more to ask for.
    PullToRefresh::endFooter(*table);
}

void PulledList::didAnswer(nlohmann::json rows) {
    PullToRefresh::endHeader(*table);
    // Takes the empty picture away, so the new rows show over the plain table.
    table->setBackgroundView(nullptr);
    rows_ = std::move(rows);
    table->reloadData();
}

void PulledList::showEmpty() {
    PullToRefresh::endHeader(*table);
    table->setBackgroundView(emptyPicture);
}

void PulledList::didFail() {
    PullToRefresh::endHeader(*table);
}

const nlohmann::json* PulledList::shownRow(int index) const {
    if (index < 0 || index >= shownCount()) return nullptr;
    // The bounds check makes the cast safe: with 3 rows, index 3 or -1 gives null.
    return &rows_[static_cast<size_t>(index)];
}
