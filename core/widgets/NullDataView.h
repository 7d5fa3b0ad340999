#pragma once

#include <memory>

#include "ui/View.h"

// The one "nothing found" overlay of the app, used through class operations. Only the newest
// overlay is remembered: show and hide act on it, whichever screen added it, and an older one
// stays as it was. Main thread only.
class NullDataView {
public:
    static constexpr const char* kMeetingRoomText =
        "找不到相应时间内的可预约会议室，请重新选择预约时间";
    static constexpr const char* kWorkplaceText =
        "找不到相应预订日期内的可订工位，请重新选择预订日期";

    // A white overlay from `y` to the bottom of `superview`, in front, visible, with the text for
    // the product type being booked.
    static void addNullDataViewWithPointY(double y, ui::View& superview);
    // Both do nothing before the first overlay.
    static void showNullDataView();
    static void hiddenNullDataView();

    // The newest overlay (none before the first).
    static std::shared_ptr<ui::View> currentOverlay();
    // Forgets the overlay, as at a cold start (tests).
    static void reset();
};
