#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/FatherView.h"
#include "core/widgets/WebLoadIndicator.h"
#include "ui/ProgressHUD.h"
#include "web/WebView.h"
#include "web/WebViewDelegate.h"

// A panel that is one web page over its whole frame, with a progress overlay over the panel
// while a load runs and the empty-state picture over the page when one fails. Make it with
// FatherView::create<HeadlinesDetailView>(frame) and hand it an address.
class HeadlinesDetailView : public FatherView, public web::WebViewDelegate {
public:
    explicit HeadlinesDetailView(ui::Rect frame) : FatherView(frame) {}
    std::string typeName() const override { return "HeadlinesDetailView"; }

    std::shared_ptr<web::WebView> detailWebView;
    std::shared_ptr<CustomBGImageView> myBGImageView;
    // The overlay of the running load (none when nothing loads).
    std::shared_ptr<ui::ProgressHUD> hud() const;

    // Loads the page at `url`. Anything but an http or https address (none, empty, unreadable,
    // another scheme) loads nothing: a load under way stops and the failure picture shows.
    void loadWebViewWithUrlString(const std::optional<std::string>& url);

    // web::WebViewDelegate.
    void didStartLoad(web::WebView& page) override;
    void didFinishLoad(web::WebView& page) override;
    void didFailLoad(web::WebView& page, const web::WebError& error) override;

protected:
    void initSubViews() override;
    void createBackgroundWhenLoadWebViewFail();

private:
    std::shared_ptr<WebLoadIndicator> indicator_;
};
