/*
 * On each appearance the screen sets its title, makes its failure picture once, and posts the
 * about request under a progress overlay. The static handlers get a weak handle to the screen.
 * They always hide the overlay, and only through screen.call do they reach showAbout or
 * showFailurePicture, which load the named page or reveal the picture.
 */
#include "core/settings/AboutViewController.h"

#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "core/gateway/ServerPath.h"
#include "core/language/Language.h"
#include "foundation/Log.h"
#include "ui/Screen.h"

void AboutViewController::viewWillAppear(bool) {
    setTitle(Language::text(kTitleKey, ""));
    createBGView();
    requestAboutAPI();
}

void AboutViewController::createBGView() {
    // This guard keeps later appearances from stacking another picture onto the view.
    if (theBGView) return;
    auto& screen = ui::Screen::main();
    // Sized to the whole screen less the top bars, and hidden until a request fails.
    theBGView = CustomBGImageView::create(
        {0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight});
    theBGView->setName("theBGView");
    theBGView->setHidden(true);
    view()->addSubview(theBGView);
}

void AboutViewController::requestAboutAPI() {
    auto overlay = ui::ProgressHUD::show(view(), {.animated = true});
    // Both handlers get the same overlay, so whichever one runs can hide it.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_ABOUT_QN", nlohmann::json::object(),
        ui::alwaysCallback(this, &AboutViewController::didAnswerAbout, overlay),
        ui::alwaysCallback(this, &AboutViewController::didFailAbout, overlay));
}

void AboutViewController::didAnswerAbout(const Screen& screen, const Overlay& overlay,
                                         const RequestOperation&, QNRequestManager::Answer answer) {
    // Hidden before the status check, so the overlay goes whether the answer is accepted or
    // refused.
    overlay->hide(true);
    // A refusal is the member's news of their request: its alert shows whether or not the
    // screen is still there. The page and the failure picture are the screen's own.
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        screen.call(&AboutViewController::showFailurePicture);
        return;
    }
    screen.call(&AboutViewController::showAbout, std::move(answer));
}

void AboutViewController::didFailAbout(const Screen& screen, const Overlay& overlay,
                                       const RequestOperation*, const foundation::Error& error) {
    foundation::log("QN_APP_ABOUT_QN error-----{}", error.describe());
    overlay->hide(true);
    screen.call(&AboutViewController::showFailurePicture);
}

void AboutViewController::showAbout(QNRequestManager::Answer answer) {
    // Hiding first clears a failure picture left by an earlier appearance.
    theBGView->setHidden(true);
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    // An accepted answer with no result object stops here and shows neither the page nor the
    // picture.
    if (!results || !results->is_object()) return;
    const nlohmann::json* path = NSNull::getObjectForKey(*results, "about_url");
    if (!path || !path->is_string()) {
        // Without a page address the gateway host alone would load: nothing to show.
        foundation::log("the about answer names no page");
        showFailurePicture();
        return;
    }
    // ServerPath turns the named path into a full address before the page loads.
    loadWebViewWithUrlString(ServerPath::urlForPath(path->get<std::string>()));
}

void AboutViewController::showFailurePicture() {
    theBGView->setHidden(false);
}
