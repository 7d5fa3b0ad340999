/*
 * Checks the NavigationBar helpers on screens in a navigation stack. A back title given for a
 * screen is stored as a plain back item on the screen just below it. A ParentController screen
 * gets a white background and, once another screen is pushed on it, an empty back title so that
 * only the arrow shows. An image title view is scaled to fit within 44 points of height and shown
 * aspect-fit.
 */
#include "CoreFixture.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/ParentController.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Window.h"

class NavigationBarTest : public CoreFixture {};

TEST_F(NavigationBarTest, BackTitleGoesToTheScreenBelowAndNowhereForARoot) {
    auto root = std::make_shared<ui::ViewController>();
    auto second = std::make_shared<ui::ViewController>();
    auto third = std::make_shared<ui::ViewController>();
    auto stack = ui::NavigationController::make(root);
    stack->pushViewController(second, false);
    stack->pushViewController(third, false);
    auto loose = std::make_shared<ui::ViewController>();

    struct Case {
        const char* name;
        std::shared_ptr<ui::ViewController> screen;
        std::shared_ptr<ui::ViewController> expectedHolder;  // none: nothing anywhere
    };
    const Case cases[] = {
        {"root", root, nullptr},
        {"not in a stack", loose, nullptr},
        {"second", second, root},
        {"third", third, second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every back item is cleared before each case, so an item left by the previous case cannot
        // satisfy this case's expectations.
        for (const auto& vc : {root, second, third, loose}) {
            vc->navigationItem().setBackBarButtonItem(nullptr);
        }
        ::NavigationBar::setBackButtonTitle(*c.screen, "返回");
        for (const auto& vc : {root, second, third, loose}) {
            const auto& back = vc->navigationItem().backBarButtonItem();
            // Only the screen one below the given one should hold the item; for example, the title
            // given for third lands on second. For root and loose, expectedHolder is null, so no
            // screen matches and every item must be empty.
            if (vc == c.expectedHolder) {
                ASSERT_TRUE(back);
                EXPECT_EQ(back->title(), "返回");
                EXPECT_EQ(back->style(), ui::BarButtonItemStyle::Plain);
            } else {
                EXPECT_FALSE(back);
            }
        }
    }
}

TEST_F(NavigationBarTest, ABaseScreenShowsAnArrowAloneAndLeavesARootAlone) {
    auto root = std::make_shared<ParentController>();
    auto stack = ui::NavigationController::make(root);
    auto window = ui::Window::make();
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    // Settling lets the window load and lay out the root screen before its view and items are
    // read.
    settle();
    EXPECT_EQ(root->view()->backgroundColor(), ui::Color::white());
    EXPECT_FALSE(root->navigationItem().backBarButtonItem());

    auto pushed = std::make_shared<ParentController>();
    stack->pushViewController(pushed, false);
    settle();
    // The back item appears on root only after a second screen is pushed; its empty title leaves
    // the bar's back button with no text.
    ASSERT_TRUE(root->navigationItem().backBarButtonItem());
    EXPECT_EQ(root->navigationItem().backBarButtonItem()->title(), "");
    EXPECT_TRUE(stack->navigationBar().showsBackButton());
    EXPECT_EQ(stack->navigationBar().backButtonTitle(), "");
}

TEST_F(NavigationBarTest, AnImageTitleViewIsAtMost44High) {
    struct Case {
        ui::Size image, expected;
    };
    // Images taller than 44 are scaled down to 44 high, keeping their proportions: 200 x 88 scales
    // by 44/88 to 100 x 44, and 45 x 45 becomes 44 x 44. Images at or below 44 high, such as 90 x
    // 30 and 60 x 44, keep their size.
    const Case cases[] = {
        {{200, 88}, {100, 44}},
        {{90, 30}, {90, 30}},
        {{60, 44}, {60, 44}},
        {{45, 45}, {44, 44}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.width << " x " << c.image.height);
        auto screen = std::make_shared<ui::ViewController>();
        ::NavigationBar::setTitleViewWithImage(*screen, ui::Image::blank(c.image, "title"));
        auto titleView = screen->navigationItem().titleView();
        ASSERT_TRUE(titleView);
        EXPECT_EQ(titleView->frame().size, c.expected);
        ASSERT_EQ(titleView->subviews().size(), 1u);
        // The title view holds exactly one subview, the image view, which fills it from its
        // origin.
        auto imageView = std::dynamic_pointer_cast<ui::ImageView>(titleView->subviews()[0]);
        ASSERT_TRUE(imageView);
        EXPECT_EQ(imageView->frame(), ui::Rect(0, 0, c.expected.width, c.expected.height));
        EXPECT_EQ(imageView->contentMode(), ui::ContentMode::AspectFit);
        EXPECT_EQ(imageView->image()->name(), "title");
    }
}

TEST_F(NavigationBarTest, AMissingImageLeavesTheTitle) {
    auto screen = std::make_shared<ui::ViewController>();
    screen->setTitle("主页");
    ::NavigationBar::setTitleViewWithImage(*screen, nullptr);
    // A null image sets no title view, so the text title set earlier is what the bar shows.
    EXPECT_FALSE(screen->navigationItem().titleView());
    EXPECT_EQ(screen->navigationItem().title(), "主页");
}
