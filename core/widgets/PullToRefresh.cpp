/*
 * Installs a pull-down header and a load-more footer on a scroll view, with localized titles, and
 * ends their refreshing on demand. attach binds reload to the header and loadMore to the footer
 * and returns both. endHeader and endFooter do nothing when the list has no such control.
 */
#include "core/widgets/PullToRefresh.h"

#include "core/language/Language.h"
#include "ui/RefreshControl.h"
#include "ui/ScrollView.h"

namespace PullToRefresh {

Controls attach(ui::ScrollView& list, std::function<void()> reload, std::function<void()> loadMore,
                FooterTitles footerTitles) {
    auto header = ui::RefreshHeader::make(std::move(reload));
    header->setTitle(Language::text("refresh.header.pulldown"), ui::RefreshState::Idle);
    header->setTitle(Language::text("refresh.header.release"), ui::RefreshState::Pulling);
    header->setTitle(Language::text("refresh.header.refreshing"), ui::RefreshState::Refreshing);
    list.setRefreshHeader(header);
    auto footer = ui::RefreshFooter::make(std::move(loadMore));
    footer->setTitle(std::move(footerTitles.idle), ui::RefreshState::Idle);
    // Without a pulling title, no Pulling-state title is set on the footer; the idle title and the
    // localized refreshing title are always set.
    if (footerTitles.pulling) {
        footer->setTitle(std::move(*footerTitles.pulling), ui::RefreshState::Pulling);
    }
    footer->setTitle(Language::text("refresh.footer.loadmore"), ui::RefreshState::Refreshing);
    list.setRefreshFooter(footer);
    return {header, footer};
}

void endHeader(ui::ScrollView& list) {
    if (const auto& header = list.refreshHeader()) header->endRefreshing();
}

void endFooter(ui::ScrollView& list) {
    if (const auto& footer = list.refreshFooter()) footer->endRefreshing();
}

}  // namespace PullToRefresh
