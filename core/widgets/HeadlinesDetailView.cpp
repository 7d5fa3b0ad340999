/*
 * Shows one web page over the panel and passes each load's start, finish and failure to a
 * WebLoadIndicator, which drives the progress overlay and the failure picture. initSubViews must
 * make the web view and the picture before the indicator, which is given both the panel and the
 * picture.
 */
#include "core/widgets/HeadlinesDetailView.h"

#include "foundation/Log.h"
#include "web/WebAddress.h"

void HeadlinesDetailView::initSubViews() {
    ui::Rect own = frame();
    detailWebView = std::make_shared<web::WebView>(ui::Rect(0, 0, own.width(), own.height()));
    detailWebView->setDelegate(this);
    addSubview(detailWebView);
    // The picture is added after the page so it stacks above it, and it must exist before the
    // indicator takes it.
    createBackgroundWhenLoadWebViewFail();
    indicator_ = std::make_shared<WebLoadIndicator>(weak_from_this(), myBGImageView);
}

void HeadlinesDetailView::createBackgroundWhenLoadWebViewFail() {
    ui::Rect own = frame();
    myBGImageView = CustomBGImageView::create({0, 0, own.width(), own.height()});
    myBGImageView->setHidden(true);
    addSubview(myBGImageView);
}

std::shared_ptr<ui::ProgressHUD> HeadlinesDetailView::hud() const {
    return indicator_ ? indicator_->hud() : nullptr;
}

void HeadlinesDetailView::loadWebViewWithUrlString(const std::optional<std::string>& url) {
    if (!detailWebView) return;
    // A missing or non-web address stops any running load and reports a refusal to the indicator.
    if (!url || !web::WebAddress::isWebAddress(*url)) {
        // Pages come from gateway answers: an address that is no web page is a failed load.
        foundation::log("HeadlinesDetailView: not a web address, nothing loaded");
        detailWebView->stopLoading();
        indicator_->loadWasRefused();
        return;
    }
    detailWebView->loadRequest({.url = *url});
}

void HeadlinesDetailView::didStartLoad(web::WebView&) {
    indicator_->loadDidStart();
}

void HeadlinesDetailView::didFinishLoad(web::WebView&) {
    indicator_->loadDidFinish();
}

void HeadlinesDetailView::didFailLoad(web::WebView& page, const web::WebError& error) {
    indicator_->loadDidFail(page, error);
}
