/*
 * Checks that PullToRefresh::attach puts a header and a footer control on a table view and returns
 * the same two controls the table then reports. With the language set to Chinese, every header
 * gets the same three titles. The footer's idle and pulling titles come only from the FooterTitles
 * passed in and stay empty when not given, while its refreshing title is fixed. Starting the
 * header runs the reload callback once after settling, and endHeader stops it.
 */
#include "CoreFixture.h"
#include "core/widgets/PullToRefresh.h"
#include "ui/RefreshControl.h"
#include "ui/TableView.h"

using ui::RefreshState;

class PullToRefreshTest : public CoreFixture {};

TEST_F(PullToRefreshTest, EveryListGetsTheSameTitlesAndItsOwnFooterWords) {
    // The expected titles are the Chinese ones, so the language is set before any control is
    // built.
    Language::setLanguage(Language::kChinese);
    struct Case {
        const char* name;
        PullToRefresh::FooterTitles footer;
        std::string footerIdle;
        std::string footerPulling;
    };
    const Case cases[] = {
        {"plain", {}, "", ""},
        {"asking for more", {.idle = "上拉加载更多"}, "上拉加载更多", ""},
        {"saying when to let go", {.idle = "", .pulling = "松手加载更多"}, "", "松手加载更多"},
    };
    // A fresh table is made for each case so that no control from an earlier attach stays on it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 320, 400));
        ui::TableView& list = *table;
        int reloads = 0;
        auto controls = PullToRefresh::attach(
            list, [&reloads] { ++reloads; }, [] {}, c.footer);
        ASSERT_EQ(list.refreshHeader(), controls.header);
        ASSERT_EQ(list.refreshFooter(), controls.footer);
        EXPECT_EQ(controls.header->title(RefreshState::Idle), "下拉刷新");
        EXPECT_EQ(controls.header->title(RefreshState::Pulling), "松开立即刷新");
        EXPECT_EQ(controls.header->title(RefreshState::Refreshing), "正在刷新...");
        EXPECT_EQ(controls.footer->title(RefreshState::Idle), c.footerIdle);
        EXPECT_EQ(controls.footer->title(RefreshState::Pulling), c.footerPulling);
        EXPECT_EQ(controls.footer->title(RefreshState::Refreshing), "正在加载更多...");

        controls.header->beginRefreshing();
        settle();
        EXPECT_EQ(reloads, 1);
        PullToRefresh::endHeader(list);
        EXPECT_FALSE(controls.header->isRefreshing());
    }
}
