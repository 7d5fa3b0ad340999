/*
 * Owns the share view. It sizes the view from the screen's width, slides it by animating only its
 * y, maps the panel's button tags to WeChat scenes, and hands a finished share to the WeChat
 * library. The scene of the last share button tapped is kept in scene_.
 */
#include "community/share/LinkSharePanel.h"

#include "foundation/Log.h"
#include "net/UrlForLog.h"
#include "ui/Screen.h"

ui::Rect LinkSharePanel::restingFrame(double restingY) {
    double width = ui::Screen::main().width();
    // For example, a screen 375 wide gives a panel 375 × 0.25 + 135 = 228.75 high.
    return {0, restingY, width, width * 0.25 + 135};
}

void LinkSharePanel::install(ui::View& host, double restingY,
                             ShareView::ShareButtonBlock onButton) {
    shareView_ = ShareView::create(restingFrame(restingY));
    shareView_->setShareButtonBlock(std::move(onButton));
    host.addSubview(shareView_);
}

void LinkSharePanel::slideUp() {
    // Before install, shareView_ is null and both slides do nothing.
    if (!shareView_) return;
    slideTo(ui::Screen::main().height() - ui::Screen::kTopBarsHeight -
            shareView_->frame().height());
}

void LinkSharePanel::slideDown() {
    if (!shareView_) return;
    slideTo(ui::Screen::main().height());
}

void LinkSharePanel::slideTo(double y) {
    // The lambda holds its own copy of the pointer, so the panel lives until the animation ends.
    // The frame is read now, so x, width and height keep their values from before the slide.
    auto panel = shareView_;
    ui::Rect frame = panel->frame();
    ui::View::animate(kSlideDuration, [panel, frame, y] {
        panel->setFrame({frame.x(), y, frame.width(), frame.height()});
    });
}

std::optional<WeChatScene> LinkSharePanel::choose(const ui::Button& button) {
    // Only the two share tags change scene_. Close and unknown tags leave it as it was.
    switch (button.tag()) {
        case ShareView::kTimelineTag:
            scene_ = WeChatScene::Timeline;
            return scene_;
        case ShareView::kChatTag:
            scene_ = WeChatScene::Session;
            return scene_;
        case ShareView::kCloseTag:
            slideDown();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void LinkSharePanel::send(const std::optional<WeChatSendMessageRequest>& share) {
    if (!share) {
        foundation::log("share: the record has no web page to share");
        return;
    }
    // The address goes into the log through urlForLog, not in its raw form.
    foundation::log("share: \"{}\" ({}) to scene {}", share->message.title,
                    net::urlForLog(share->message.webpageUrl), static_cast<int>(share->scene));
    WeChatApi::current()->sendReq(*share);
}
