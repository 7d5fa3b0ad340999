// Pull controls on a list: pulled far enough they start, hold the content open while their
// action runs, and give it back when the owner ends them; pulled too little nothing happens.
#include "ControlsTestSupport.h"
#include "ui/RefreshControl.h"
#include "ui/ScrollView.h"
#include "ui/TouchSimulation.h"
#include "ui/Window.h"

using namespace ui;

class RefreshControlTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
        scroll = add<ScrollView>(root, {0, 0, 320, 480}, "list");
        scroll->setContentSize({320, 1000});
        // Each action appends to events, so a test can count how often the header or footer
        // started. Each title is shown in the titleLabel while the control is in that state.
        header = RefreshHeader::make([this] { events.push_back("refresh"); });
        header->setTitle("下拉刷新", RefreshState::Idle);
        header->setTitle("松开刷新", RefreshState::Pulling);
        header->setTitle("正在刷新", RefreshState::Refreshing);
        scroll->setRefreshHeader(header);
        footer = RefreshFooter::make([this] { events.push_back("more"); });
        footer->setTitle("松手加载更多", RefreshState::Pulling);
        footer->setTitle("加载中", RefreshState::Refreshing);
        footer->setTitle("没有更多了", RefreshState::NoMoreData);
        scroll->setRefreshFooter(footer);
        // Layout places the header just above the content, at y -54, and the footer below it.
        root->layoutIfNeeded();
    }
    // A finger moving `dy` over the list and resting before it lifts.
    void pull(double dy, double startY = 240) {
        TouchSimulation::drag(root, {160, startY}, {160, startY + dy},
                              {.steps = 10, .duration = 0.3, .release = DragRelease::Hold});
    }
    ViewPtr root;
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<RefreshHeader> header;
    std::shared_ptr<RefreshFooter> footer;
    std::vector<std::string> events;
};

TEST_F(RefreshControlTest, AHeaderPulledFarEnoughRefreshesUntilTheOwnerEndsIt) {
    EXPECT_EQ(header->frame(), Rect(0, -54, 320, 54));
    EXPECT_EQ(header->titleLabel()->text(), "下拉刷新");
    // The 160-point downward drag pulls the header fully into sight before the finger lifts, so
    // the header is already Refreshing when the drag returns.
    TouchSimulation::drag(root, {160, 100}, {160, 260},
                          {.steps = 10, .duration = 0.3, .release = DragRelease::Hold});
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    EXPECT_EQ(header->titleLabel()->text(), "正在刷新");
    EXPECT_FALSE(header->activityIndicator()->isHidden());
    // The action runs only once the loop settles. The header's 54 points are added to the top
    // inset, and the offset holds at -54.
    loop().settle();
    EXPECT_EQ(events, std::vector<std::string>{"refresh"});
    EXPECT_EQ(scroll->contentInset().top, 54);
    EXPECT_EQ(scroll->contentOffset().y, -54) << "the header stays in sight";

    // Ending gives the inset back and scrolls to 0 without running the action again.
    header->endRefreshing();
    loop().settle();
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(scroll->contentInset().top, 0);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(RefreshControlTest, WhatAPullDoesDependsOnHowFarAndWhichWay) {
    struct Case {
        std::string name;
        double startY, dy;
        std::vector<std::string> events;
        RefreshState header, footer;
    };
    const std::vector<Case> cases = {
        // At half pace, 160 pt of finger pull the content 80 pt: past the header's 54.
        {"down far enough", 100, 160, {"refresh"}, RefreshState::Refreshing, RefreshState::Idle},
        {"down too little", 100, 80, {}, RefreshState::Idle, RefreshState::Idle},
        {"up within the content", 400, -200, {}, RefreshState::Idle, RefreshState::Idle},
    };
    for (const auto& c : cases) {
        events.clear();
        // The offset is reset for each case, and endRefreshing at the end of each case returns a
        // started header to Idle, so no case inherits state.
        scroll->setContentOffset({0, 0});
        pull(c.dy, c.startY);
        loop().settle();
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(header->state(), c.header) << c.name;
        EXPECT_EQ(footer->state(), c.footer) << c.name;
        header->endRefreshing();
        loop().settle();
        // The upward 200-point drag inside the content only scrolls it by 200; the downward cases
        // end back at 0.
        EXPECT_EQ(scroll->contentOffset().y, c.name == "up within the content" ? 200 : 0) << c.name;
    }
}

TEST_F(RefreshControlTest, AFooterPulledPastTheEndLoadsMoreUntilThereIsNoMore) {
    // The bottom offset is 1000 - 480 = 520, the same value checked after the load ends.
    scroll->setContentOffset({0, scroll->maximumContentOffset().y});
    root->layoutIfNeeded();
    // The footer starts where the 1000-point content ends.
    EXPECT_EQ(footer->frame(), Rect(0, 1000, 320, 54));
    pull(-160, 400);
    loop().settle();
    EXPECT_EQ(events, std::vector<std::string>{"more"});
    EXPECT_EQ(footer->titleLabel()->text(), "加载中");
    // While loading, the footer's 54 points extend the bottom inset.
    EXPECT_EQ(scroll->contentInset().bottom, 54);
    // NoMoreData releases the inset and returns the offset to 520. Later pulls do not start the
    // action until resetNoMoreData.
    footer->endRefreshingWithNoMoreData();
    loop().settle();
    EXPECT_EQ(footer->titleLabel()->text(), "没有更多了");
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    EXPECT_EQ(scroll->contentOffset().y, 520);
    pull(-160, 400);
    loop().settle();
    EXPECT_EQ(events.size(), 1u) << "no more to load: the footer does not start";
    footer->resetNoMoreData();
    EXPECT_EQ(footer->state(), RefreshState::Idle);
}

TEST_F(RefreshControlTest, AHiddenFooterNeitherStretchesNorStartsAndShortContentStillPulls) {
    scroll->setContentSize({320, 100});
    root->layoutIfNeeded();
    // With 100-point content in a 480-point list, the footer goes to the list's bottom edge rather
    // than to y 100.
    EXPECT_EQ(footer->frame().y(), 480) << "below the visible area while the content is short";
    footer->setHidden(true);
    // The hidden footer adds no stretch and does not start, so the offset stays 0.
    pull(-160, 400);
    loop().settle();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(scroll->contentOffset().y, 0);
    footer->setHidden(false);
    pull(-160, 400);
    loop().settle();
    EXPECT_EQ(events, std::vector<std::string>{"more"});
}

TEST_F(RefreshControlTest, BeginningByCodeRevealsTheHeaderAndRunsTheActionOnce) {
    auto window = Window::make();
    window->addSubview(root);
    // Root is already in a window, so the header is scrolled into sight at -54, unlike the next
    // test. The second call, made while refreshing, does not run the action again.
    header->beginRefreshing();
    header->beginRefreshing();
    loop().settle();
    EXPECT_EQ(events, std::vector<std::string>{"refresh"});
    EXPECT_EQ(scroll->contentOffset().y, -54);
    header->endRefreshing();
    loop().settle();
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

// A screen that starts loading its list as it loads: the list is shown first at rest, header
// out of sight, and stays there through the load and its end.
TEST_F(RefreshControlTest, BegunBeforeTheListIsShownItOpensAtRest) {
    // Root has no window yet: the header is refreshing, but no inset is added.
    header->beginRefreshing();
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(scroll->contentInset().top, 0);
    auto window = Window::make();
    window->addSubview(root);
    // Ten frames at 30 per second, each followed by pending work, never move the offset off 0.
    for (int frame = 0; frame < 10; ++frame) {
        loop().advance(1.0 / 30);
        loop().runPending();
        EXPECT_EQ(scroll->contentOffset().y, 0) << frame;
    }
    EXPECT_EQ(events, std::vector<std::string>{"refresh"});
    // Ending takes effect at once, without a settle.
    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(scroll->contentInset().top, 0);

    // Pulled by a finger later, it holds the header in sight as ever.
    TouchSimulation::drag(root, {160, 100}, {160, 260},
                          {.steps = 10, .duration = 0.3, .release = DragRelease::Hold});
    loop().settle();
    // A finger pull after that still opens the header to -54.
    EXPECT_EQ(scroll->contentOffset().y, -54);
}
