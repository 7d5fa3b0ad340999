#pragma once

#include <memory>
#include <string>

#include "ui/View.h"

// The one "nothing found" overlay of the app, used through class operations. Each superview
// remembers only the newest overlay added on it: show and hide act on that one, so one screen
// never shows or hides another screen's overlay, and an older overlay on the same superview
// stays as it was. Main thread only.
class NullDataView {
public:
    // A white overlay from `y` to the bottom of `superview`, in front, visible, with `text`
    // centred (a booking search gives EmptyBookingText's wording). It becomes the superview's
    // overlay.
    static void addNullDataViewWithPointY(double y, ui::View& superview, const std::string& text);
    // Both act on the newest overlay of `superview`; nothing when it has none.
    static void showNullDataView(const ui::View& superview);
    static void hiddenNullDataView(const ui::View& superview);

    // The newest overlay of `superview` (none before the first, or once it is gone).
    static std::shared_ptr<ui::View> overlayOf(const ui::View& superview);
    // The overlay added last anywhere (none before the first).
    static std::shared_ptr<ui::View> currentOverlay();
    // Forgets every overlay, as at a cold start (tests).
    static void reset();
};
