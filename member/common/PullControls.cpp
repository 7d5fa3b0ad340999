/*
 * Puts a pull-down header that calls reload and a pull-up footer that calls loadMore on the list,
 * titling their states from the language tables. The end functions stop the list's header or
 * footer and do nothing when it has none.
 */
#include "member/common/PullControls.h"

#include "core/language/Language.h"
#include "ui/RefreshControl.h"
#include "ui/ScrollView.h"

namespace PullControls {

void attach(ui::ScrollView& list, std::function<void()> reload, std::function<void()> loadMore,
            const std::string& footerIdleKey) {
    auto header = ui::RefreshHeader::make(std::move(reload));
    header->setTitle(Language::text("refresh.header.pulldown", ""), ui::RefreshState::Idle);
    header->setTitle(Language::text("refresh.header.release", ""), ui::RefreshState::Pulling);
    header->setTitle(Language::text("refresh.header.refreshing", ""), ui::RefreshState::Refreshing);
    list.setRefreshHeader(header);
    auto footer = ui::RefreshFooter::make(std::move(loadMore));
    // An empty key leaves the footer's idle title blank rather than looking up an empty key.
    footer->setTitle(footerIdleKey.empty() ? "" : Language::text(footerIdleKey, ""),
                     ui::RefreshState::Idle);
    // The footer gets no Pulling title, only Idle and Refreshing.
    footer->setTitle(Language::text("refresh.footer.loadmore", ""), ui::RefreshState::Refreshing);
    list.setRefreshFooter(footer);
}

void endHeader(ui::ScrollView& list) {
    if (const auto& header = list.refreshHeader()) header->endRefreshing();
}

void endFooter(ui::ScrollView& list) {
    if (const auto& footer = list.refreshFooter()) footer->endRefreshing();
}

}  // namespace PullControls
