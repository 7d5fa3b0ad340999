#pragma once

#include <memory>

#include "ui/ProgressHUD.h"
#include "ui/View.h"
#include "web/WebView.h"
#include "web/WebViewDelegate.h"

// What a page's owner shows about its web view's loads: one progress overlay over `host` for
// as long as any load runs (a load replacing another keeps it), and the failure picture when a
// load fails. A load replaced by a newer one is no failure; a load stopped with nothing after
// it just takes the overlay away. Views are held weakly. Main thread only.
class WebLoadIndicator : public std::enable_shared_from_this<WebLoadIndicator> {
public:
    WebLoadIndicator(std::weak_ptr<ui::View> host, std::weak_ptr<ui::View> failureImage)
        : host_(std::move(host)), failureImage_(std::move(failureImage)) {}

    void loadDidStart();
    void loadDidFinish();
    void loadDidFail(web::WebView& page, const web::WebError& error);
    // A load refused before it began (no web address): the failure picture, no overlay.
    void loadWasRefused();

    // The overlay showing now, if any.
    std::shared_ptr<ui::ProgressHUD> hud() const;

private:
    void hideOverlay();
    void hideOverlayUnlessLoading(std::weak_ptr<ui::View> page);
    void setFailureShown(bool shown);

    std::weak_ptr<ui::View> host_;
    std::weak_ptr<ui::View> failureImage_;
    std::shared_ptr<ui::ProgressHUD> hud_;
};
