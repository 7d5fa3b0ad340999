/*
 * Checks TwoToneLabel, which lays two styled text parts side by side. The second part starts where
 * the first ends, both share a bottom edge, and the pair is aligned as one block within the
 * label's width by its text alignment. The driver reads the two parts as a single line. In a label
 * too narrow for both, the second part keeps its fitted width and stays inside the bounds. Empty
 * texts leave nothing to find.
 */
#include "ScreenFixture.h"
#include "core/widgets/TwoToneLabel.h"

class TwoToneLabelTest : public ScreenFixture {};

// A person reads the two parts as one line; they stand side by side where the alignment says.
TEST_F(TwoToneLabelTest, PartsStandSideBySideAndReadAsOneLine) {
    struct Case {
        ui::TextAlignment alignment;
        const char* name;
    };
    const Case cases[] = {{ui::TextAlignment::Left, "left"},
                          {ui::TextAlignment::Center, "centre"},
                          {ui::TextAlignment::Right, "right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = TwoToneLabel::create({10, 100, 300, 30});
        label->setTextAlignment(c.alignment);
        label->setParts({"总计:   ", ui::Font::system(15), ui::Color::gray(0.67)},
                        {"￥131072.01", ui::Font::system(20), ui::Color::rgb(236, 105, 65)});
        root->view()->addSubview(label);
        // Layout is forced so the part frames are computed before they are read.
        window->layoutIfNeeded();

        auto first = label->firstLabel()->frame();
        auto second = label->secondLabel()->frame();
        EXPECT_NEAR(first.maxX(), second.x(), 0.01);
        // Parts in 15 pt and 20 pt fonts have different heights, so lining up their bottom edges
        // keeps them on one baseline.
        EXPECT_NEAR(first.maxY(), second.maxY(), 0.01) << "one baseline";
        double used = second.maxX() - first.x();
        // The block's width decides the offset in the 300 pt label. If the parts use 180 pt,
        // centre gives 60 and right gives 120.
        double expectedX = c.alignment == ui::TextAlignment::Left     ? 0
                           : c.alignment == ui::TextAlignment::Center ? (300 - used) / 2
                                                                      : 300 - used;
        EXPECT_NEAR(first.x(), expectedX, 0.01);
        // The two parts are found as one string with nothing added between them.
        EXPECT_TRUE(driver->findText("总计:   ￥131072.01").ok()) << driver->screenAsText();
        label->removeFromSuperview();
    }
}

TEST_F(TwoToneLabelTest, ANarrowLabelShowsTheSecondPartWhole) {
    auto label = TwoToneLabel::create({0, 100, 60, 30});
    label->setParts({"总计:   ", ui::Font::system(15), ui::Color::black()},
                    {"￥12", ui::Font::system(20), ui::Color::black()});
    root->view()->addSubview(label);
    window->layoutIfNeeded();
    // At 60 pt the two parts do not both fit, yet the second keeps its fitted width and ends
    // within the label, allowing 0.01 for rounding.
    EXPECT_LE(label->secondLabel()->frame().maxX(), 60.01);
    EXPECT_EQ(label->secondLabel()->frame().width(),
              label->secondLabel()->sizeThatFits({0, 0}).width);
    // Once both texts are cleared, the old amount is no longer found on screen.
    label->setTexts("", "");
    EXPECT_FALSE(driver->findText("￥12").ok());
}
