#include "core/widgets/OverLayView.h"

std::shared_ptr<ui::View> OverLayView::hitTest(ui::Point p) {
    if (!delegate_ || isHidden() || !isUserInteractionEnabled()) return nullptr;
    return delegate_->overLayViewDidHitPoint(*this, p);
}

void OverLayView::touchBegan(const ui::Touch&) {
    // Kept touches stop here: the list below must not see them.
    if (delegate_) delegate_->overLayViewWasTouched(*this);
}
