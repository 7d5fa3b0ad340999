#include "core/settings/AboutViewController.h"

#include "core/gateway/NSNull.h"
#include "core/gateway/ServerPath.h"
#include "core/language/Language.h"
#include "foundation/Log.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void AboutViewController::viewWillAppear(bool) {
    setTitle(Language::text(kTitleKey, ""));
    createBGView();
    requestAboutAPI();
}

void AboutViewController::createBGView() {
    if (theBGView) return;
    auto& screen = ui::Screen::main();
    theBGView = CustomBGImageView::create(
        {0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight});
    theBGView->setName("theBGView");
    theBGView->setHidden(true);
    view()->addSubview(theBGView);
}

void AboutViewController::requestAboutAPI() {
    hideRequestOverlay();
    requestHud_ = ui::ProgressHUD::show(view(), {.animated = true});
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_ABOUT_QN", nlohmann::json::object(),
        ui::weakCallback(this, &AboutViewController::didAnswerAbout),
        ui::weakCallback(this, &AboutViewController::didFailAbout));
}

void AboutViewController::didAnswerAbout(const RequestOperation&, QNRequestManager::Answer answer) {
    bool accepted = answer.acceptedOrShowError();
    hideRequestOverlay();
    if (!accepted) {
        theBGView->setHidden(false);
        return;
    }
    theBGView->setHidden(true);
    const nlohmann::json* results = answer.resultObject();
    if (!results || !results->is_object()) return;
    const nlohmann::json* path = NSNull::getObjectForKey(*results, "about_url");
    if (!path || !path->is_string()) {
        // Without a page address the gateway host alone would load: nothing to show.
        foundation::log("the about answer names no page");
        theBGView->setHidden(false);
        return;
    }
    loadWebViewWithUrlString(ServerPath::urlForPath(path->get<std::string>()));
}

void AboutViewController::didFailAbout(const RequestOperation*, const foundation::Error& error) {
    foundation::log("QN_APP_ABOUT_QN error-----{}", error.describe());
    hideRequestOverlay();
    theBGView->setHidden(false);
}

void AboutViewController::hideRequestOverlay() {
    if (requestHud_) requestHud_->hide(true);
    requestHud_.reset();
}
