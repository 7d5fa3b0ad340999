#include <functional>
#include <memory>

#include "IdRowsTestSupport.h"
#include "ScreenFixture.h"
#include "core/widgets/PagedList.h"
#include "ui/RefreshControl.h"

using nlohmann::json;
using Request = PagedList::Request;

namespace {

// A screen with a two-tab paged list whose rows show their "id"; it keeps what it was asked to
// send so that the test answers in any order.
class TabbedScreen : public ui::ViewController, private IdRowsDataSource<PagedList> {
public:
    using IdRowsDataSource::list;
    std::vector<Request> sent;

protected:
    void viewDidLoad() override {
        list = PagedList::make(*view(),
                               {.tabTitles = {"未完成", "已完成"},
                                .tabs = {{}, {.initialNextPage = 0}},
                                .area = ui::Rect(0, 0, 320, 504)},
                               [this](const Request& request) { sent.push_back(request); });
        list->table->setDataSource(this);
        list->reload();
    }
};

json rows(const std::string& prefix, int count) {
    json all = json::array();
    for (int i = 0; i < count; ++i) all.push_back({{"id", prefix + std::to_string(i)}});
    return all;
}

}  // namespace

class PagedListTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        screen = push(std::make_shared<TabbedScreen>());
        list = screen->list;
    }
    int tableRows() { return list->table->numberOfRows(0); }

    std::shared_ptr<TabbedScreen> screen;
    std::shared_ptr<PagedList> list;
};

TEST_F(PagedListTest, ATabSwitchShowsTheNewTabsRowsAtOnceAndAsksItsFirstPage) {
    ASSERT_EQ(screen->sent.size(), 1u);
    list->didAnswer(screen->sent[0], rows("u", 5));
    EXPECT_EQ(tableRows(), 5);

    auto tapped = driver->tapText("已完成");
    ASSERT_TRUE(tapped.ok()) << tapped.error().describe();
    settle();
    EXPECT_EQ(list->segmentControl->selectedSegmentIndex(), 1);
    ASSERT_EQ(screen->sent.size(), 2u);
    EXPECT_EQ(screen->sent[1].tab, 1);
    EXPECT_EQ(tableRows(), 0);  // not the five rows of the other tab
    // The unfinished tab's late answers do not reach the table shown.
    list->didAnswer(screen->sent[1], rows("f", 2));
    EXPECT_EQ(tableRows(), 2);
    EXPECT_EQ(list->table->alpha(), 1);

    tap("未完成");
    EXPECT_EQ(tableRows(), 5);
    ASSERT_EQ(screen->sent.size(), 3u);
    list->didAnswer(screen->sent[2], json::array());
    EXPECT_EQ(tableRows(), 0);
    EXPECT_EQ(list->table->backgroundView(), list->emptyPicture);
}

// The empty-state picture lies behind the table and never takes the pull away: after a first
// page that failed, was refused or came back empty, a pull asks again, and rows that then come
// take the picture's place.
TEST_F(PagedListTest, AListWithNothingToShowCanBePulledAgain) {
    struct Case {
        const char* name;
        std::function<void(const Request&)> outcome;
    };
    const Case cases[] = {
        {"failed", [&](const Request& r) { list->didFail(r); }},
        {"refused", [&](const Request& r) { list->didRefuse(r); }},
        {"empty", [&](const Request& r) { list->didAnswer(r, json::array()); }},
    };
    list->didAnswer(screen->sent[0], rows("u", 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->sent.clear();
        list->reload();
        ASSERT_EQ(screen->sent.size(), 1u);
        c.outcome(screen->sent[0]);
        EXPECT_EQ(list->table->alpha(), 1);
        auto pulled = driver->pullToRefresh("myTable");
        ASSERT_TRUE(pulled.ok()) << pulled.error().describe() << "\n" << driver->screenAsText();
        settle();
        ASSERT_EQ(screen->sent.size(), 2u) << "the pull asked again";
        EXPECT_EQ(screen->sent[1].kind, PagedListState::Kind::FirstPage);
        list->didAnswer(screen->sent[1], rows("u", 3));
        EXPECT_EQ(tableRows(), 3);
        EXPECT_FALSE(list->table->backgroundView());
        EXPECT_FALSE(list->table->refreshHeader()->isRefreshing());
    }
}

// The pull controls end once nothing of their kind is on its way for the tab shown, so a
// dropped answer ends them as surely as a taken one.
TEST_F(PagedListTest, PullControlsEndOnEveryOutcome) {
    list->didAnswer(screen->sent[0], rows("u", 10));
    auto header = list->table->refreshHeader();
    auto footer = list->table->refreshFooter();

    header->beginRefreshing();
    settle();
    ASSERT_EQ(screen->sent.size(), 2u);
    list->reload();  // a second pull before the first one's answer
    EXPECT_TRUE(header->isRefreshing());
    list->didAnswer(screen->sent[1], rows("old", 1));  // superseded: dropped
    EXPECT_TRUE(header->isRefreshing());
    list->didFail(screen->sent[2]);
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(tableRows(), 10);

    footer->beginRefreshing();
    settle();
    ASSERT_EQ(screen->sent.size(), 4u);
    EXPECT_EQ(screen->sent[3].page, 2);
    list->didRefuse(screen->sent[3]);
    EXPECT_FALSE(footer->isRefreshing());
    footer->beginRefreshing();
    settle();
    EXPECT_EQ(screen->sent.back().page, 2);  // asked again
    list->didAnswer(screen->sent.back(), rows("m", 3));
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_EQ(tableRows(), 13);

    // A load-more on a tab whose first page has not come sends nothing and ends at once.
    list->showTab(1);
    footer->beginRefreshing();
    settle();
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_EQ(screen->sent.back().tab, 1);
    EXPECT_EQ(screen->sent.back().kind, PagedListState::Kind::FirstPage);
}
