/*
 * Builds the web screen. viewDidLoad makes the web view, sizes it to the view, adds the hidden
 * empty-state picture over it and hands both to a WebLoadIndicator, which receives every load
 * event from the web view. Pages load through two entry points, and only the second adds the
 * gateway token, and only for pages of the gateway's origin.
 */
#include "core/widgets/BaseWebWiewController.h"

#include "core/config/AppSettings.h"
#include "core/gateway/QNRequestManager.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Log.h"
#include "net/UrlForLog.h"
#include "ui/Screen.h"
#include "web/WebAddress.h"

void BaseWebWiewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    ::NavigationBar::setBackButtonTitle(*this, "");
    // The web view exists only from this point; the load methods return without loading before it
    // exists.
    webView = std::make_shared<web::WebView>(view()->bounds());
    webView->setDelegate(this);
    view()->addSubview(webView);
    setupLayoutFillParent();
    // The picture must exist before the indicator, which is handed it at construction.
    createBackgroundWhenLoadWebViewFail();
    indicator_ = std::make_shared<WebLoadIndicator>(view(), myBGImageView);
}

void BaseWebWiewController::setupLayoutFillParent() {
    // The view already lies between the navigation bar and the bottom of the screen: the page
    // fills it and follows its size.
    webView->setFrame({0, 0, view()->bounds().width(), view()->bounds().height()});
    webView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
}

void BaseWebWiewController::createBackgroundWhenLoadWebViewFail() {
    auto& screen = ui::Screen::main();
    // The picture is sized from the screen less the top bars, not from the view, and is not
    // resized later.
    myBGImageView = CustomBGImageView::create(
        {0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight});
    myBGImageView->setHidden(true);
    view()->addSubview(myBGImageView);
}

std::shared_ptr<ui::ProgressHUD> BaseWebWiewController::hud() const {
    return indicator_ ? indicator_->hud() : nullptr;
}

void BaseWebWiewController::loadWebViewWithUrlString(const std::optional<std::string>& url) {
    // The address is logged through urlForLog rather than as given, and a missing one logs
    // "(null)".
    foundation::log("WebView load url = {}", url ? net::urlForLog(*url) : "(null)");
    if (!url || !webView) return;
    webView->loadRequest({.url = *url});
}

void BaseWebWiewController::loadWebViewWithAuthUrlString(const std::optional<std::string>& url) {
    foundation::log("WebView load auth url = {}", url ? net::urlForLog(*url) : "(null)");
    if (!url || !webView) return;
    web::WebRequest request{.url = *url};
    auto page = web::WebAddress::parse(*url);
    auto gateway = web::WebAddress::parse(AppSettings::current()->gatewayHost());
    auto token = QNRequestManager::sharedManager().accessToken();
    // The token is the member's key to the gateway: no other site may see it.
    if (token && page && gateway && page->sameOrigin(*gateway)) {
        request.headers.push_back({"oauth_token", *token});
    }
    webView->loadRequest(std::move(request));
}

void BaseWebWiewController::didStartLoad(web::WebView&) {
    if (indicator_) indicator_->loadDidStart();
}

void BaseWebWiewController::didFinishLoad(web::WebView&) {
    if (indicator_) indicator_->loadDidFinish();
}

void BaseWebWiewController::didFailLoad(web::WebView& page, const web::WebError& error) {
    if (indicator_) indicator_->loadDidFail(page, error);
}
