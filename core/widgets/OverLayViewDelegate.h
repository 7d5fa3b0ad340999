#pragma once

#include <memory>

#include "ui/Geometry.h"
#include "ui/View.h"
#include "ui/WeakDelegate.h"

class OverLayView;

// Decides where the touches on a clear cover go.
class OverLayViewDelegate : public virtual ui::Delegate {
public:
    // The view a touch at `point` (in the cover's coordinates) lands on: a view below the cover,
    // the cover itself to keep the touch, or null to let it fall through. A hit test: it must not
    // change anything, since the test driver asks it too before it taps.
    virtual std::shared_ptr<ui::View> overLayViewDidHitPoint(OverLayView& overlay,
                                                             ui::Point point) = 0;
    // A touch the cover kept has begun.
    virtual void overLayViewWasTouched(OverLayView& overlay) = 0;
};
