#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/WebLoadIndicator.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewController.h"
#include "web/WebView.h"
#include "web/WebViewDelegate.h"

// The base of screens that are one web page: the page fills the screen's view (between the
// navigation bar and the bottom), a progress overlay covers the screen while a load runs, and
// the empty-state picture shows over the page when one fails (the page keeps what it showed).
// The screen is its web view's delegate; subclasses overriding a delegate operation call this
// one. Subclasses call viewDidLoad first from their own, then load a page.
class BaseWebWiewController : public ui::ViewController, public web::WebViewDelegate {
public:
    BaseWebWiewController() = default;

    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<CustomBGImageView> myBGImageView;
    // The overlay of the running load (none when nothing loads).
    std::shared_ptr<ui::ProgressHUD> hud() const;

    // Loads the page at `url`; none does nothing. Call after the view loaded.
    void loadWebViewWithUrlString(const std::optional<std::string>& url);
    // The same with the member's token in the "oauth_token" header, sent only to the gateway
    // host (scheme, host and port of the setting): a page elsewhere loads without it.
    void loadWebViewWithAuthUrlString(const std::optional<std::string>& url);

    // web::WebViewDelegate.
    void didStartLoad(web::WebView& page) override;
    void didFinishLoad(web::WebView& page) override;
    void didFailLoad(web::WebView& page, const web::WebError& error) override;

protected:
    void viewDidLoad() override;
    void setupLayoutFillParent();
    void createBackgroundWhenLoadWebViewFail();

private:
    std::shared_ptr<WebLoadIndicator> indicator_;
};
