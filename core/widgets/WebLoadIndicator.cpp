#include "core/widgets/WebLoadIndicator.h"

#include "foundation/RunLoop.h"
#include "ui/WeakCallback.h"

void WebLoadIndicator::loadDidStart() {
    if (!hud_ || !hud_->isShowing()) hud_ = ui::ProgressHUD::show(host_.lock());
    setFailureShown(false);
}

void WebLoadIndicator::loadDidFinish() {
    hideOverlay();
    setFailureShown(false);
}

void WebLoadIndicator::loadDidFail(web::WebView& page, const web::WebError& error) {
    if (error.code == web::WebErrorCode::Cancelled) {
        // A newer load has taken over and starts in a later task: the overlay stays for it.
        // Only when nothing is loading by then was the load simply stopped.
        foundation::RunLoop::main().post(ui::weakCallback(
            this, &WebLoadIndicator::hideOverlayUnlessLoading, page.weak_from_this()));
        return;
    }
    hideOverlay();
    setFailureShown(true);
}

void WebLoadIndicator::loadWasRefused() {
    hideOverlay();
    setFailureShown(true);
}

std::shared_ptr<ui::ProgressHUD> WebLoadIndicator::hud() const {
    return hud_ && hud_->isShowing() ? hud_ : nullptr;
}

void WebLoadIndicator::hideOverlay() {
    if (hud_) hud_->hide(true);
    hud_ = nullptr;
}

void WebLoadIndicator::hideOverlayUnlessLoading(std::weak_ptr<ui::View> page) {
    auto web = std::dynamic_pointer_cast<web::WebView>(page.lock());
    if (!web || !web->isLoading()) hideOverlay();
}

void WebLoadIndicator::setFailureShown(bool shown) {
    if (auto image = failureImage_.lock()) image->setHidden(!shown);
}
