/*
 * Puts a share button on the right of the navigation bar, and only when the WeChat app is
 * installed. The button takes the size of the "btn_share_icon" image, or 30 by 30 when that image
 * can't be loaded.
 */
#include "community/share/ShareButton.h"

#include "core/platformlibs/WeChatApi.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"

namespace ShareButton {

void addIfWeChatInstalled(ui::ViewController& screen, std::function<void()> action) {
    if (!WeChatApi::current()->isWXAppInstalled()) return;
    auto image = ui::Image::named("btn_share_icon");
    auto button = std::make_shared<ui::Button>(
        ui::Rect(0, 0, image ? image->size().width : 30, image ? image->size().height : 30));
    button->setBackgroundImage(image);
    button->setName("shareButton");
    // The action is moved into the tap handler, so it lives as long as the button does.
    button->addAction(ui::ControlEvent::TouchUpInside,
                      [action = std::move(action)](ui::Control&) { action(); });
    screen.navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(button));
}

}  // namespace ShareButton
