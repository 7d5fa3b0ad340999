#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"

// The white panel from which a page is shared to WeChat: a title, two picture buttons (the
// timeline, tag 100; a chat, tag 101) with their captions, and a close button (tag 104). It
// only hands the tapped button to its block; the owning screen moves it (made at
// (0, H, W, W/4 + 135), just below the screen) and sends the share.
class ShareView : public FatherView {
public:
    static constexpr int kTimelineTag = 100;
    static constexpr int kChatTag = 101;
    static constexpr int kCloseTag = 104;

    using ShareButtonBlock = std::function<void(ui::Button&)>;

    explicit ShareView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<ShareView> create(ui::Rect frame) {
        return FatherView::create<ShareView>(frame);
    }

    const ShareButtonBlock& shareButtonBlock() const { return shareButtonBlock_; }
    void setShareButtonBlock(ShareButtonBlock block) { shareButtonBlock_ = std::move(block); }

    // Every button, the close button too; without a block a tap does nothing.
    void buttonAction(ui::Control& sender);

protected:
    void initSubViews() override;

private:
    ShareButtonBlock shareButtonBlock_;
};
