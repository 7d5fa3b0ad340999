#pragma once

#include <functional>
#include <string>

namespace ui {
class ScrollView;
}

// The member centre's lists pull down to reload and up to load more, titled from the text
// tables (the last-update time is never shown). Hand weak callbacks in.
namespace PullControls {

void attach(ui::ScrollView& list, std::function<void()> reload, std::function<void()> loadMore,
            const std::string& footerIdleKey = "");

// Ends whichever of the two runs; every answer calls it, whatever it brought.
void endHeader(ui::ScrollView& list);
void endFooter(ui::ScrollView& list);

}  // namespace PullControls
