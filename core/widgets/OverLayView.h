#pragma once

#include <memory>

#include "core/widgets/OverLayViewDelegate.h"
#include "ui/View.h"

// A clear cover whose every hit test is its delegate's answer, so the delegate decides view by
// view what stays reachable under it. Without a delegate it lets everything through.
class OverLayView : public ui::View {
public:
    using ui::View::View;
    std::string typeName() const override { return "OverLayView"; }

    // Held weakly: a screen that goes lets every touch through.
    OverLayViewDelegate* delegate() const { return delegate_; }
    void setDelegate(OverLayViewDelegate* delegate) { delegate_ = delegate; }

    std::shared_ptr<ui::View> hitTest(ui::Point p) override;
    void touchBegan(const ui::Touch& touch) override;
    void touchMoved(const ui::Touch&) override {}
    void touchEnded(const ui::Touch&) override {}
    void touchCancelled(const ui::Touch&) override {}
    // A touch the cover keeps is its own: the list below neither scrolls nor selects with it.
    bool allowsAncestorGesture(const ui::GestureRecognizer&) const override { return false; }

private:
    ui::WeakDelegate<OverLayViewDelegate> delegate_;
};
