#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class RefreshFooter;
class RefreshHeader;
class ScrollView;
}  // namespace ui

// The app's pull controls: a list pulls down to reload and up to load more, the header titled
// from the text tables in each state (the last-update time is never shown), the footer while it
// loads. Hand weak callbacks in.
namespace PullToRefresh {

// What the footer says before it loads: nothing unless a list asks for more.
struct FooterTitles {
    std::string idle;
    std::optional<std::string> pulling;
};

struct Controls {
    std::shared_ptr<ui::RefreshHeader> header;
    std::shared_ptr<ui::RefreshFooter> footer;
};

Controls attach(ui::ScrollView& list, std::function<void()> reload, std::function<void()> loadMore,
                FooterTitles footerTitles = {});

// Ends whichever of the two runs; every answer calls it, whatever it brought.
void endHeader(ui::ScrollView& list);
void endFooter(ui::ScrollView& list);

}  // namespace PullToRefresh
