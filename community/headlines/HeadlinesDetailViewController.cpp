/*
 * Shows one headline's page in a web view that fills the screen below the top bars, loading the
 * "headlines_link" text of the record given to setMyDict before the view loads. Tapping the share
 * button slides the share panel up. A button tapped in the panel goes to the panel's choose, and
 * when choose accepts it, the headline is sent as a link.
 */
#include "community/headlines/HeadlinesDetailViewController.h"

#include "community/share/LinkShare.h"
#include "community/share/ShareButton.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void HeadlinesDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("Quorin头条");
    ::NavigationBar::setBackButtonTitle(*this, "");
    view()->setBackgroundColor(ui::Color::white());

    auto& screen = ui::Screen::main();
    detailView = FatherView::create<HeadlinesDetailView>(
        {0, 0, screen.width(), screen.height() - ui::Screen::kTopBarsHeight});
    view()->addSubview(detailView);
    detailView->loadWebViewWithUrlString(foundation::Json::text(myDict, "headlines_link"));

    ShareButton::addIfWeChatInstalled(
        *this, ui::weakCallback(this, &HeadlinesDetailViewController::rightButtonAction));
    sharePanel_.install(*view(), screen.height(),
                        ui::weakCallback(this, &HeadlinesDetailViewController::shareButtonAction));
}

void HeadlinesDetailViewController::rightButtonAction() {
    sharePanel_.slideUp();
}

void HeadlinesDetailViewController::shareButtonAction(ui::Button& button) {
    if (sharePanel_.choose(button)) sendLinkContent();
}

void HeadlinesDetailViewController::sendLinkContent() {
    // The scene is read only after choose has seen the tapped button, so the send uses the scene
    // that tap picked.
    LinkSharePanel::send(LinkShare::forHeadline(myDict, sharePanel_.scene()));
}
