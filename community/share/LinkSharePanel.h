#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/platformlibs/WeChatApi.h"
#include "core/widgets/ShareView.h"
#include "ui/View.h"

// The share panel of a screen that shares what it shows as a web page (the events carousel,
// the event detail, the headline detail). The screen makes it once while its view loads and
// keeps it: the panel waits below the screen, the share trigger slides it up, "微信朋友圈" and
// "微信好友" choose the scene and send, and the close button slides it away again. The panel is
// only ever moved, never hidden, and stays open after a share.
class LinkSharePanel {
public:
    static constexpr double kSlideDuration = 0.3;

    // The panel's frame resting at `restingY`: the screen's width, W/4 + 135 high.
    static ui::Rect restingFrame(double restingY);

    // Adds the panel to `host` above everything in it; `onButton` (a weak callback of the
    // screen) hears every button.
    void install(ui::View& host, double restingY, ShareView::ShareButtonBlock onButton);
    const std::shared_ptr<ShareView>& shareView() const { return shareView_; }

    // Slides the panel up until its bottom meets the bottom of a screen under a navigation bar
    // (y = H - 64 - its height), or down out of sight (y = H), keeping x, width and height.
    void slideUp();
    void slideDown();

    // A panel button: the two share buttons set the scene and answer it (the screen then
    // sends), the close button slides the panel down; anything else does nothing.
    std::optional<WeChatScene> choose(const ui::Button& button);
    // The scene of the last share button tapped (a chat until one is).
    WeChatScene scene() const { return scene_; }

    // Hands the share to the WeChat library, whose answer is not looked at; nothing when there
    // is nothing to share (it is logged).
    static void send(const std::optional<WeChatSendMessageRequest>& share);

private:
    void slideTo(double y);

    std::shared_ptr<ShareView> shareView_;
    WeChatScene scene_ = WeChatScene::Session;
};
