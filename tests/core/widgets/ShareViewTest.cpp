/*
 * Checks ShareView, a bottom panel with two share buttons, a close button and three captions whose
 * sizes follow the screen width. The first test rebuilds the panel at three widths and compares
 * each frame with values derived from that width. The second test shows the panel as its owners
 * do, taps each button through the driver and records the tag that reaches the block. The panel
 * must not move, and taps with no block set do nothing.
 */
#include "ScreenFixture.h"
#include "core/widgets/ShareView.h"

using ui::Rect;

class ShareViewTest : public ScreenFixture {
protected:
    // The panel slid up onto the bottom of a screen's view, as its owners show it.
    std::shared_ptr<ShareView> showPanel() {
        double w = ui::Screen::main().width(), h = ui::Screen::main().height();
        // The height leaves room for the caption row and close button below the buttons. At 320
        // wide it is 80 + 135 = 215.
        double height = w / 4 + 135;
        // The panel is made just below the bottom edge (y = h) and then moved up, so it ends with
        // its bottom edge 64 pt above the screen's bottom.
        auto panel = ShareView::create(Rect(0, h, w, height));
        root->view()->addSubview(panel);
        panel->setFrame(Rect(0, h - 64 - height, w, height));
        settle();
        return panel;
    }
    static std::shared_ptr<ui::Button> button(ShareView& panel, int tag) {
        return std::dynamic_pointer_cast<ui::Button>(panel.viewWithTag(tag));
    }
    static std::vector<std::shared_ptr<ui::Label>> labels(ShareView& panel) {
        std::vector<std::shared_ptr<ui::Label>> out;
        for (auto& sub : panel.subviews()) {
            if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) out.push_back(label);
        }
        return out;
    }
};

TEST_F(ShareViewTest, ButtonsAndCaptionsAreSizedFromTheScreenWidth) {
    struct Case {
        double width, side;
    };
    // Each button side is width / 4 − 20: 320 gives 60, 375 gives 73.75 and 414 gives 83.5.
    const Case cases[] = {{320, 60}, {375, 73.75}, {414, 83.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Only the width changes, and the panel reads it from the main screen at creation, so the
        // size is set first.
        ui::Screen::main().setSize({c.width, 568});
        double s = c.side, quarter = c.width / 4;
        auto panel = ShareView::create(Rect(0, 568, c.width, quarter + 135));
        EXPECT_EQ(panel->backgroundColor(), ui::Color::white());

        auto timeline = button(*panel, ShareView::kTimelineTag);
        auto chat = button(*panel, ShareView::kChatTag);
        auto close = button(*panel, ShareView::kCloseTag);
        ASSERT_TRUE(timeline && chat && close);
        EXPECT_EQ(timeline->frame(), Rect(10, 50, s, s));
        // The chat button sits 20 pt to the right of the timeline button, which starts at x 10 and
        // is s wide.
        EXPECT_EQ(chat->frame(), Rect(s + 30, 50, s, s));
        EXPECT_EQ(timeline->currentBackgroundImage()->name(), "pengyouquan");
        EXPECT_EQ(chat->currentBackgroundImage()->name(), "haoyou");
        EXPECT_EQ(timeline->backgroundColor(), ui::Color::gray(0.5));
        // The 45 pt close button is placed 10 pt below the captions, which span y 50 + s to 80 +
        // s. At 320 wide it covers x 138 to 183.
        EXPECT_EQ(close->frame(), Rect(c.width / 2 - 22, s + 90, 45, 45));
        EXPECT_EQ(close->currentImage()->name(), "icon_delete~iphone");
        EXPECT_EQ(close->buttonType(), ui::ButtonType::Custom);

        auto texts = labels(*panel);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0]->text(), "分享到");
        EXPECT_EQ(texts[0]->frame(), Rect(10, 10, 60, 30));
        EXPECT_EQ(texts[1]->text(), "微信朋友圈");
        // The two button captions each take a quarter of the width, side by side, directly under
        // the buttons.
        EXPECT_EQ(texts[1]->frame(), Rect(0, 50 + s, quarter, 30));
        EXPECT_EQ(texts[2]->text(), "微信好友");
        EXPECT_EQ(texts[2]->frame(), Rect(quarter, 50 + s, quarter, 30));
        EXPECT_EQ(texts[2]->font(), ui::Font::system(13));
        EXPECT_EQ(texts[2]->textAlignment(), ui::TextAlignment::Center);
    }
}

TEST_F(ShareViewTest, EveryTapHandsTheButtonToTheBlockAndThePanelStaysPut) {
    auto panel = showPanel();
    Rect shown = panel->frame();
    std::vector<int> tags;
    panel->setShareButtonBlock([&tags](ui::Button& button) { tags.push_back(button.tag()); });
    // The driver finds each button by the name of its picture, so the taps reach timeline, chat
    // and close in that order.
    for (const char* picture : {"pengyouquan", "haoyou", "icon_delete~iphone"}) {
        auto tapped = driver->tapText(picture);
        ASSERT_TRUE(tapped.ok()) << picture << ": " << tapped.error().reason;
        settle();
    }
    // The block gets the tapped button itself, so the recorded tags are timeline 100, chat 101 and
    // close 104.
    EXPECT_EQ(tags, (std::vector<int>{100, 101, 104}));
    // Even the close tap leaves the frame unchanged, so hiding the panel is left to whoever owns
    // the block.
    EXPECT_EQ(panel->frame(), shown);

    // Without a block a tap does nothing.
    panel->setShareButtonBlock(nullptr);
    // The tap itself still succeeds; only the count shows that nothing was recorded.
    EXPECT_TRUE(driver->tapText("haoyou").ok());
    EXPECT_EQ(tags.size(), 3u);
}
