/*
 * Drives the home page banner, an endless pager of three views that keeps the current picture in
 * the centre with its neighbours left and right. A fake gateway serves its pictures from four
 * image files. Tests load URL lists, advance the loop past the two-second auto-scroll, drag or tap
 * the banner, and read the letters the three views show, the current page and the scroll offset.
 * They also check that the timer pauses while the banner has no window and restarts two seconds
 * after a swipe. Neither the timer nor late downloads may keep a removed banner alive.
 */
#include <fstream>
#include <sstream>

#include "ScreenFixture.h"
#include "core/util/QNColor.h"
#include "core/widgets/ImageRollingCycleView.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TouchSimulation.h"
#include "web/ImageDownloader.h"

using testsupport::Reply;
using ui::Rect;

namespace {

// Reads a whole file from the images folder of the source resources as raw bytes.
std::string fileBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "images" / name,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// A banner as the home page puts it at the top of its screen, its pictures served by the fake
// gateway.
class ImageRollingCycleViewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        const char* files[] = {"pengyouquan@2x.png", "haoyou@2x.png", "icon_delete@2x.png",
                               "placeholder640@2x.png"};
        for (const char* name : {"a", "b", "c", "d"}) {
            std::string path = std::string("/img/") + name + ".png";
            // name[0] - 'a' maps the letters a to d onto 0 to 3, pairing each path with one file.
            gateway.onPath(path, Reply::text(fileBytes(files[name[0] - 'a']), "image/png"));
            // The full gateway address for each letter, which list() and shown() convert in each
            // direction.
            urls[name] = gateway.url(path);
        }
    }
    void TearDown() override {
        banner.reset();
        ScreenFixture::TearDown();
    }

    std::shared_ptr<ImageRollingCycleView> addBanner() {
        auto& screen = ui::Screen::main();
        // A third of the screen height less 64 points; on a 480-point screen that is 160 - 64 =
        // 96.
        banner =
            ImageRollingCycleView::create(Rect(0, 0, screen.width(), screen.height() / 3 - 64));
        root->view()->addSubview(banner);
        return banner;
    }
    std::vector<std::string> list(const std::string& names) {
        std::vector<std::string> out;
        for (char name : names) out.push_back(urls[std::string(1, name)]);
        return out;
    }
    // Left, centre and right as the names of their addresses ("c a b").
    std::string shown() const {
        std::string out;
        for (auto* view :
             {&banner->leftImageView(), &banner->centerImageView(), &banner->rightImageView()}) {
            std::string url = (*view)->imageUrl();
            // The first character after the last slash, which is the file's letter, or - when the
            // view has no address.
            std::string name = url.empty() ? "-" : url.substr(url.rfind('/') + 1, 1);
            out += (out.empty() ? "" : " ") + name;
        }
        return out;
    }
    int page() const { return banner->cyclePageControl()->currentPage(); }
    double offset() const { return banner->cycleScrollView()->contentOffset().x; }
    // A drag across the banner by `dx`, released while moving or at rest.
    void dragBy(double dx, ui::DragRelease release) {
        // The banner's vertical middle plus 64 gives window coordinates.
        double y = banner->frame().height() / 2 + 64;
        // Starts one point inside the edge the drag moves away from, so a 320-point drag still
        // fits across the banner.
        double from = dx > 0 ? 1 : banner->frame().width() - 1;
        ui::TouchSimulation::drag(window, {from, y}, {from + dx, y},
                                  {.steps = 10, .duration = 0.2, .release = release});
    }

    // The gateway address for each letter from a to d.
    std::map<std::string, std::string> urls;
    // The banner under test; it is reset in TearDown before the fixture's own teardown.
    std::shared_ptr<ImageRollingCycleView> banner;
};

TEST_F(ImageRollingCycleViewTest, FramesFollowTheScreen) {
    struct Case {
        ui::Size screen;
        double height;
    };
    // Worked: 480 / 3 = 160, less 64 gives 96; on 568 the height is 568 / 3 - 64.
    const Case cases[] = {{{320, 480}, 96}, {{320, 568}, 568.0 / 3 - 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.height);
        ui::Screen::main().setSize(c.screen);
        double w = c.screen.width, h = c.height;
        addBanner();
        EXPECT_EQ(banner->viewWidth(), w);
        EXPECT_EQ(banner->viewHeight(), h);
        auto& scroll = *banner->cycleScrollView();
        EXPECT_EQ(scroll.frame(), Rect(0, 0, w, h));
        EXPECT_TRUE(scroll.isPagingEnabled());
        EXPECT_FALSE(scroll.bounces());
        EXPECT_FALSE(scroll.showsHorizontalScrollIndicator());
        EXPECT_EQ(banner->leftImageView()->frame(), Rect(0, 0, w, h));
        EXPECT_EQ(banner->centerImageView()->frame(), Rect(w, 0, w, h));
        EXPECT_EQ(banner->rightImageView()->frame(), Rect(2 * w, 0, w, h));
        // Blank and still before a list.
        EXPECT_FALSE(banner->cyclePageControl());
        EXPECT_FALSE(banner->autoScrollTimer().isRunning());

        banner->loadCycleViewWithImagesUrls(list("abc"));
        // Three pages wide, with offset w so the centre view, which shows the first picture, is in
        // view.
        EXPECT_EQ(scroll.contentSize(), (ui::Size{3 * w, 0}));
        EXPECT_EQ(scroll.contentOffset(), (ui::Point{w, 0}));
        auto dots = banner->cyclePageControl();
        ASSERT_TRUE(dots);
        EXPECT_EQ(dots->superview(), banner);
        EXPECT_EQ(dots->numberOfPages(), 3);
        // A 55 x 37 control centred across the width, with its centre 20 points above the bottom:
        // y = h - 20 - 37 / 2.
        EXPECT_EQ(dots->frame(), Rect(w / 2 - 27.5, h - 20 - 18.5, 55, 37));
        EXPECT_EQ(dots->pageIndicatorTintColor(),
                  QNColor::pageControlWetherCurrentPageColor(false));
        EXPECT_EQ(dots->currentPageIndicatorTintColor(),
                  QNColor::pageControlWetherCurrentPageColor(true));

        // Loaded twice, yet only one Label child exists, and its text stays empty until the pages
        // move.
        banner->loadBottomLabelWithLabelTextItems({"一", "二", "三"});
        banner->loadBottomLabelWithLabelTextItems({"甲", "乙", "丙"});
        int strips = 0;
        for (auto& sub : banner->subviews())
            strips += std::dynamic_pointer_cast<ui::Label>(sub) ? 1 : 0;
        EXPECT_EQ(strips, 1);
        EXPECT_EQ(banner->bottomLabel()->frame(), Rect(0, h - 20, w, 20));
        EXPECT_EQ(banner->bottomLabel()->text(), "");
        banner->removeFromSuperview();
    }
}

TEST_F(ImageRollingCycleViewTest, ItStepsEveryTwoSecondsAndGoesRound) {
    addBanner();
    banner->loadCycleViewWithImagesUrls(list("abc"));
    banner->loadBottomLabelWithLabelTextItems({"甲", "乙", "丙"});
    settle();
    // The centre shows a, with c wrapped round on the left and b on the right.
    EXPECT_EQ(shown(), "c a b");
    EXPECT_EQ(page(), 0);
    EXPECT_TRUE(banner->centerImageView()->image());
    // The downloaded picture has replaced the placeholder.
    EXPECT_NE(banner->centerImageView()->image()->name(), ImageRollingCycleView::kPlaceholderImage);

    struct Step {
        const char* shown;
        int page;
        const char* caption;
    };
    const Step steps[] = {{"a b c", 1, "乙"}, {"b c a", 2, "丙"}, {"c a b", 0, "甲"}};
    for (const auto& step : steps) {
        loop().advance(1.99);
        // At 1.99 s the page is still the previous one; (page + 2) % 3 is one step behind
        // step.page.
        EXPECT_EQ(page(), (step.page + 2) % 3);
        loop().advance(0.01);
        EXPECT_EQ(shown(), step.shown);
        EXPECT_EQ(page(), step.page);
        EXPECT_EQ(banner->bottomLabel()->text(), step.caption);
        // The new centre slides in from the right.
        EXPECT_EQ(offset(), banner->viewWidth());
        ASSERT_FALSE(banner->cycleScrollView()->animations().empty());
        // The last recorded scroll animation starts from offset 0.
        EXPECT_EQ(std::get<Rect>(banner->cycleScrollView()->animations().back().from).x(), 0);
    }
}

TEST_F(ImageRollingCycleViewTest,
       ItStandsStillWhileItsScreenIsCoveredOrItsTabHiddenAndGoesOnWhereItWas) {
    struct Case {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    };
    // A parent outside the window; moving the root view into it takes the banner out of the
    // window.
    auto holder = std::make_shared<ui::View>();
    const Case cases[] = {
        {"a screen pushed over it", [&] { push(std::make_shared<ui::ViewController>()); },
         [&] {
             navigation->popViewController(false);
             settle();
         }},
        // A tab that another replaces takes its stack's views out of the window.
        {"its tab hidden", [&] { holder->addSubview(root->view()); },
         [&] { navigation->view()->insertSubview(root->view(), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addBanner();
        banner->loadCycleViewWithImagesUrls(list("abc"));
        settle();
        // After 2 s the first step reaches page 1, and half a second more leaves 1.5 s before the
        // next step.
        loop().advance(2.0);
        ASSERT_EQ(page(), 1);
        loop().advance(0.5);

        c.hide();
        ASSERT_EQ(banner->window(), nullptr);
        EXPECT_FALSE(banner->autoScrollTimer().isTicking()) << "no wake-up while unseen";
        loop().advance(30);
        // Thirty seconds without a window do not move the page.
        EXPECT_EQ(page(), 1);

        c.show();
        ASSERT_NE(banner->window(), nullptr);
        EXPECT_EQ(page(), 1) << "the same picture as it left";
        // Worked: 0.5 s of the 2 s wait were used before hiding, so 1.5 s remain; 1.49 s keeps
        // page 1 and 0.01 s more brings page 2.
        loop().advance(1.49);
        EXPECT_EQ(page(), 1);
        loop().advance(0.01);
        EXPECT_EQ(page(), 2) << "after the 1.5 s that were left";
        loop().advance(2.0);
        EXPECT_EQ(page(), 0);
        banner->removeFromSuperview();
        settle();
    }
}

TEST_F(ImageRollingCycleViewTest, ASwipeStopsTheTimerWhichStartsAgainTwoSecondsAfterItEnds) {
    struct Case {
        const char* name;
        double dx;
        ui::DragRelease release;
        const char* shown;
        int page;
    };
    const Case cases[] = {
        {"a flick to the previous picture", 200, ui::DragRelease::Fling, "b c a", 2},
        {"a flick to the next picture", -200, ui::DragRelease::Fling, "a b c", 1},
        // Released right on the page: no deceleration follows, the drag's end is the rest.
        {"held exactly one page to the left", -320, ui::DragRelease::Hold, "a b c", 1},
        {"held exactly one page to the right", 320, ui::DragRelease::Hold, "b c a", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addBanner();
        banner->loadCycleViewWithImagesUrls(list("abc"));
        settle();
        // Halfway to the first automatic step, so a restarted timer can be told apart from the one
        // started at load.
        loop().advance(1.0);
        dragBy(c.dx, c.release);
        settle();
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(page(), c.page);
        EXPECT_EQ(offset(), banner->viewWidth());
        // Started again where the scroll came to rest.
        ASSERT_TRUE(banner->autoScrollTimer().isTicking());
        // Due exactly 2 s after the scroll came to rest, not on the schedule set at load.
        EXPECT_DOUBLE_EQ(banner->autoScrollTimer().nextTick(), loop().now() + 2.0);
        int rested = page();
        loop().advance(1.99);
        EXPECT_EQ(page(), rested);
        loop().advance(0.01);
        // One more step, wrapping from page 2 to 0.
        EXPECT_EQ(page(), (rested + 1) % 3);
        banner->removeFromSuperview();
    }
}

TEST_F(ImageRollingCycleViewTest, AnEqualListChangesNothingAndAnotherStartsAtItsFirstPicture) {
    addBanner();
    banner->loadCycleViewWithImagesUrls(list("abc"));
    settle();
    loop().advance(4.0);
    EXPECT_EQ(page(), 2);
    // Kept to show that an equal list leaves the schedule untouched.
    double due = banner->autoScrollTimer().nextTick();

    // The same addresses in the same order keep page, index and timer as they were.
    banner->loadCycleViewWithImagesUrls(list("abc"));
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(banner->currentImageIndex(), 2);
    EXPECT_TRUE(banner->autoScrollTimer().isTicking());
    EXPECT_EQ(banner->autoScrollTimer().nextTick(), due);

    banner->loadCycleViewWithImagesUrls(list("dab"));
    settle();
    EXPECT_EQ(banner->currentImageIndex(), 0);
    EXPECT_EQ(page(), 0);
    // The new list starts at its first picture, so d is in the centre with b wrapped round on the
    // left.
    EXPECT_EQ(shown(), "b d a");
    loop().advance(2.0);
    EXPECT_EQ(shown(), "d a b");
    EXPECT_EQ(page(), 1);
}

TEST_F(ImageRollingCycleViewTest, OnePictureOrNoneStandsStillWithoutIndicator) {
    struct Case {
        const char* name;
        std::string names;
        const char* left;
    };
    // One picture shows on the left view; an empty list leaves that view without an address,
    // showing the placeholder.
    const Case cases[] = {{"one picture", "b", "b"}, {"none", "", "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addBanner();
        banner->loadCycleViewWithImagesUrls(list("abc"));
        settle();
        ASSERT_TRUE(banner->autoScrollTimer().isTicking());

        banner->loadCycleViewWithImagesUrls(list(c.names));
        settle();
        // The page control object remains, but it is taken out of the banner.
        ASSERT_TRUE(banner->cyclePageControl());
        EXPECT_FALSE(banner->cyclePageControl()->superview());
        EXPECT_FALSE(banner->autoScrollTimer().isRunning());
        auto& scroll = *banner->cycleScrollView();
        EXPECT_FALSE(scroll.isScrollEnabled());
        // One page wide at offset 0, so only the left view is in view.
        EXPECT_EQ(scroll.contentSize(), (ui::Size{banner->viewWidth(), 0}));
        EXPECT_EQ(scroll.contentOffset(), (ui::Point{0, 0}));
        EXPECT_EQ(shown().substr(0, 1), c.left);
        auto picture = banner->leftImageView()->image();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->name() == ImageRollingCycleView::kPlaceholderImage, c.names.empty());
        // Ten idle seconds bring no scroll, because the timer is off.
        loop().advance(10);
        EXPECT_EQ(scroll.contentOffset(), (ui::Point{0, 0}));
        banner->removeFromSuperview();
    }
}

TEST_F(ImageRollingCycleViewTest, APictureArrivingAfterTheBannerMovedOnIsIgnored) {
    // Slow answers: the banner is emptied before they come.
    gateway.onPath("/img/slow.png",
                   Reply::text(fileBytes("haoyou@2x.png"), "image/png").after(0.2));
    addBanner();
    // The list is emptied before the slow 0.2 s answer arrives, so the left view must keep the
    // placeholder.
    banner->loadCycleViewWithImagesUrls({gateway.url("/img/slow.png"), urls["a"]});
    banner->loadCycleViewWithImagesUrls({});
    settle();
    auto picture = banner->leftImageView()->image();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name(), ImageRollingCycleView::kPlaceholderImage);
}

TEST_F(ImageRollingCycleViewTest, ABannerGoneStopsItsTimerAndIgnoresLatePictures) {
    gateway.onPath("/img/slow.png",
                   Reply::text(fileBytes("haoyou@2x.png"), "image/png").after(0.2));
    addBanner();
    banner->loadCycleViewWithImagesUrls({gateway.url("/img/slow.png"), urls["a"], urls["b"]});
    ASSERT_TRUE(banner->autoScrollTimer().isTicking());
    // Weak pointers show whether anything still holds the banner or its centre view after the
    // reset.
    std::weak_ptr<ui::ImageView> centre = banner->centerImageView();
    std::weak_ptr<ImageRollingCycleView> gone = banner;
    banner->removeFromSuperview();
    banner.reset();

    // Neither its timer nor the pictures on their way keep it.
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(centre.expired());
    // No timer is left on the loop once the banner is gone.
    EXPECT_NE(loop().describePending().find("0 timer(s) scheduled"), std::string::npos)
        << loop().describePending();
    settle();
    loop().advance(10);
    // Only the three requests sent at load are ever made.
    EXPECT_EQ(gateway.requests().size(), 3u);
}

TEST_F(ImageRollingCycleViewTest, APersonReadsThePageAndTapsAPictureOfTheEndlessBanner) {
    addBanner();
    std::vector<std::string> taps;
    // The banner takes no taps itself; a screen that wants them adds its own.
    banner->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this, &taps](ui::GestureRecognizer&) { taps.push_back(shown()); }));
    banner->loadCycleViewWithImagesUrls(list("abc"));
    settle();
    std::string screen = driver->screenAsText();
    // The driver's text names the centre picture's file and gives the page as 1 of 3.
    EXPECT_NE(screen.find("[pager] <a.png>\n[pages] 1 of 3\n"), std::string::npos) << screen;

    struct Case {
        int page;
        const char* picture;
        const char* centre;
    };
    // By page, either way, and by picture, paging on round the end.
    const Case cases[] = {
        {3, "", "b c a"}, {1, "", "c a b"}, {0, "c.png", "b c a"}, {0, "b.png", "a b c"}};
    for (const auto& c : cases) {
        auto tapped = c.page > 0 ? driver->tapBanner(c.page) : driver->tapBannerPicture(c.picture);
        ASSERT_TRUE(tapped.ok()) << tapped.error().reason;
        settle();
        EXPECT_EQ(taps.back(), c.centre);
    }
    EXPECT_EQ(taps.size(), 4u);
    // No page shows d, so tapping its picture fails.
    EXPECT_FALSE(driver->tapBannerPicture("d.png").ok());
}
