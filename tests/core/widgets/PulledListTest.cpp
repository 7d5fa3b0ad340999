#include <functional>
#include <memory>

#include "EmptyPicture.h"
#include "IdRowsTestSupport.h"
#include "ScreenFixture.h"
#include "core/widgets/PulledList.h"
#include "ui/RefreshControl.h"

using nlohmann::json;

namespace {

// A screen with a one-page list whose rows show their "id"; it counts the requests it was
// asked to send, and the test gives back each outcome.
class OnePageScreen : public ui::ViewController, private IdRowsDataSource<PulledList> {
public:
    using IdRowsDataSource::list;
    int sent = 0;

protected:
    void viewDidLoad() override {
        list = PulledList::make(*view(), {.name = "rows", .area = ui::Rect(0, 0, 320, 504)},
                                [this] { ++sent; });
        list->table->setDataSource(this);
        list->begin();
    }
};

json rows(int count) {
    json all = json::array();
    for (int i = 0; i < count; ++i) all.push_back({{"id", "r" + std::to_string(i)}});
    return all;
}

}  // namespace

class PulledListTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        screen = push(std::make_shared<OnePageScreen>());
        list = screen->list;
    }
    int tableRows() { return list->table->numberOfRows(0); }
    // The empty-state picture and its caption as the member sees them.
    ::testing::AssertionResult picture() {
        return testsupport::emptyPictureShown(*driver, *list->emptyPicture);
    }
    bool pulling() { return list->table->refreshHeader()->isRefreshing(); }
    // Pulls the list down as a person does; the pull stays open until an outcome ends it.
    void pullDown() {
        auto pulled = driver->pullToRefresh("rows");
        ASSERT_TRUE(pulled.ok()) << pulled.error().describe() << "\n" << driver->screenAsText();
        settle();
        ASSERT_TRUE(pulling());
    }

    std::shared_ptr<OnePageScreen> screen;
    std::shared_ptr<PulledList> list;
};

// Opening asks once; each answer's rows replace those shown, take the picture's place and end
// the pull. An empty list is an answer too: no rows, and no picture.
TEST_F(PulledListTest, EachPullAsksOnceAndItsAnswersRowsReplaceThoseShown) {
    EXPECT_EQ(screen->sent, 1);
    list->showEmpty();
    EXPECT_TRUE(picture());

    pullDown();
    EXPECT_EQ(screen->sent, 2);
    list->didAnswer(rows(3));
    EXPECT_EQ(tableRows(), 3);
    EXPECT_FALSE(picture());
    EXPECT_FALSE(pulling());
    EXPECT_TRUE(driver->screenAsText().find("r2") != std::string::npos) << driver->screenAsText();
    EXPECT_EQ(list->shownRow(3), nullptr);

    pullDown();
    EXPECT_EQ(screen->sent, 3);
    list->didAnswer(json::array());
    EXPECT_EQ(tableRows(), 0);
    EXPECT_FALSE(picture());
    EXPECT_FALSE(pulling());
}

// An outcome without rows ends the pull and keeps the rows shown: nothing to show puts the
// picture behind them, an answer that never came changes nothing more.
TEST_F(PulledListTest, AnOutcomeWithoutRowsEndsThePullAndKeepsTheRows) {
    struct Case {
        const char* name;
        bool pictureBefore;
        std::function<void()> outcome;
        bool pictureAfter;
    };
    const Case cases[] = {
        {"nothing to show", false, [&] { list->showEmpty(); }, true},
        {"never came", false, [&] { list->didFail(); }, false},
        {"never came, over the picture", true, [&] { list->didFail(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->didAnswer(rows(2));
        if (c.pictureBefore) list->showEmpty();
        pullDown();
        c.outcome();
        EXPECT_FALSE(pulling());
        EXPECT_EQ(tableRows(), 2);
        EXPECT_EQ(bool(picture()), c.pictureAfter) << driver->screenAsText();
    }
}

TEST_F(PulledListTest, PullingUpAsksNothingAndEndsAtOnce) {
    list->didAnswer(rows(2));
    auto loaded = driver->loadMore("rows");
    ASSERT_TRUE(loaded.ok()) << loaded.error().describe() << "\n" << driver->screenAsText();
    settle();
    EXPECT_EQ(screen->sent, 1);
    EXPECT_FALSE(list->table->refreshFooter()->isRefreshing());
}

// The picture counts as shown only as the member sees it: set as the table's background but
// hidden, faded out, without its caption, squeezed to nothing or covered, it is not.
TEST_F(PulledListTest, ThePictureCountsAsShownOnlyWhenTheMemberSeesIt) {
    list->showEmpty();
    ASSERT_TRUE(picture());
    auto& drawn = *list->emptyPicture;
    auto& table = *list->table;
    const ui::Rect area = table.frame();
    auto cover = std::make_shared<ui::View>(area);
    cover->setBackgroundColor(ui::Color::white());
    struct Case {
        const char* name;
        std::function<void()> spoil, mend;
    };
    const Case cases[] = {
        {"hidden", [&] { drawn.setHidden(true); }, [&] { drawn.setHidden(false); }},
        {"faded out", [&] { drawn.setAlpha(0); }, [&] { drawn.setAlpha(1); }},
        {"without its caption", [&] { drawn.tipsLabel()->setHidden(true); },
         [&] { drawn.tipsLabel()->setHidden(false); }},
        {"squeezed to nothing",
         [&] { table.setFrame(ui::Rect(area.x(), area.y(), area.width(), 0)); },
         [&] { table.setFrame(area); }},
        {"covered", [&] { screen->view()->addSubview(cover); },
         [&] { cover->removeFromSuperview(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        EXPECT_EQ(table.backgroundView(), list->emptyPicture) << "still the table's background";
        EXPECT_FALSE(picture());
        c.mend();
        EXPECT_TRUE(picture());
    }
}
