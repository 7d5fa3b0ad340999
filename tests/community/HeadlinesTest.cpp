/*
 * Exercises the headlines list, its detail page and the search screen against the test gateway.
 * headline(n, title) builds a record whose summary, time, picture path and page link all follow n,
 * with the link on the gateway, so expectations can be recomputed. HeadlinesTest opens the list
 * with a chosen reply. HeadlineSearchTest opens the search screen with a chosen hot-word reply and
 * reads back, in order, the words sent to the search service. The tests check how refusals, empty
 * lists and failed transfers affect the rows and the background picture, sharing and unusable
 * links, the hot-word layout and its limit, stale search replies, and a fling past the end.
 */
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "RecordingWeChatApi.h"
#include "TableFrames.h"
#include "community/headlines/HeadLinesTableViewCell.h"
#include "community/headlines/HeadlinesDetailViewController.h"
#include "community/headlines/HeadlinesSearchViewController.h"
#include "community/headlines/HeadlinesViewController.h"
#include "ui/RefreshControl.h"
#include "ui/TouchSimulation.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// Words run 词1 to 词count under hot_word_content, the same key the search request carries.
json hotWords(int count) {
    json words = json::array();
    for (int i = 1; i <= count; ++i)
        words.push_back({{"hot_word_content", "词" + std::to_string(i)}});
    return words;
}

}  // namespace

// A headline's page is served by the fake gateway on loopback, as its pictures are: no test
// reaches the network.
class HeadlinesFixture : public CommunityFixture {
protected:
    // head_time is the number n, which lets a test check that the list shows a number as its text.
    json headline(int n, const std::string& title) const {
        return {{"headlines_title", title},
                {"headlines_summary", "摘要" + std::to_string(n)},
                {"head_time", n},
                {"img_path", "/static/headlines/h" + std::to_string(n) + ".png"},
                {"headlines_link", gateway.url("/h" + std::to_string(n) + ".html")}};
    }
};

class HeadlinesTest : public HeadlinesFixture {
protected:
    // The reply must be registered before the push, since the list asks for its rows as it loads.
    std::shared_ptr<HeadlinesViewController> openList(Reply reply) {
        gateway.onService(HeadlinesViewController::kService, reply);
        return push(std::make_shared<HeadlinesViewController>());
    }
};

TEST_F(HeadlinesTest, ARefusalKeepsTheRowsBehindThePictureAndAFailedTransferEmptiesTheList) {
    auto list = openList(Reply::envelope(json::array({headline(1, "一"), headline(2, "二")})));
    EXPECT_EQ(driver->title(), "Quorin头条");
    EXPECT_EQ(list->dataSource.size(), 2u);
    EXPECT_FALSE(list->myTable->backgroundView());
    auto cell = std::dynamic_pointer_cast<HeadLinesTableViewCell>(
        list->myTable->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->timeLable->text(), "1") << "a number shows as its text";
    EXPECT_EQ(cell->headImageView->imageUrl(), gateway.url("/static/headlines/h1.png"));
    // Label frames on the 320-point phone: the title is 227 wide, the summary 217, and the time
    // starts at x 189.
    EXPECT_EQ(cell->titleLable->frame().width(), 227);
    EXPECT_EQ(cell->contentLable->frame().width(), 217);
    EXPECT_EQ(cell->timeLable->frame().x(), 189);

    gateway.onService(HeadlinesViewController::kService, Reply::failure("9001"));
    // A refused refresh keeps both rows, puts the picture behind them, raises no alert and ends
    // the header's refreshing.
    list->myTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(list->dataSource.size(), 2u);
    EXPECT_EQ(list->myTable->backgroundView(), list->myBGImageView);
    EXPECT_FALSE(alert()) << "no alert on this list";
    EXPECT_FALSE(list->myTable->refreshHeader()->isRefreshing());

    gateway.onService(HeadlinesViewController::kService, Reply::envelope(json::array()));
    // An empty list clears the rows but shows no picture.
    list->loadNewData();
    settle();
    EXPECT_TRUE(list->dataSource.empty());
    EXPECT_FALSE(list->myTable->backgroundView()) << "an empty list is no failure";

    gateway.onService(HeadlinesViewController::kService,
                      Reply::envelope(json::array({headline(1, "一")})));
    list->loadNewData();
    settle();
    // After the list is refilled with one row, a failed transfer clears it and shows the picture,
    // unlike a refusal.
    gateway.onService(HeadlinesViewController::kService, Reply::empty(500));
    list->loadNewData();
    settle();
    EXPECT_TRUE(list->dataSource.empty());
    EXPECT_EQ(list->myTable->numberOfRows(0), 0);
    EXPECT_EQ(list->myTable->backgroundView(), list->myBGImageView);

    size_t asked = gateway.requestCount();
    // Pulling up sends no request, and the footer stops refreshing.
    list->myTable->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(gateway.requestCount(), asked) << "a pull up asks nothing";
    EXPECT_FALSE(list->myTable->refreshFooter()->isRefreshing());
}

TEST_F(HeadlinesTest, ARowOpensItsPageWhichSharesItWhenWeChatIsThere) {
    auto wechat = std::make_shared<testsupport::RecordingWeChatApi>();
    WeChatApi::setCurrent(wechat);
    gateway.onPath("/h1.html", Reply::text("<h1>页面</h1>", "text/html"));
    auto list = openList(Reply::envelope(json::array({headline(1, "一")})));
    tapRow("一");
    auto detail = std::dynamic_pointer_cast<HeadlinesDetailViewController>(topScreen());
    ASSERT_TRUE(detail);
    // WeChat was missing when the page opened, so no share button was added.
    EXPECT_FALSE(detail->navigationItem().rightBarButtonItem()) << "WeChat was missing";

    wechat->installed = true;
    auto shared = push(std::make_shared<HeadlinesDetailViewController>());
    shared->setMyDict(headline(1, "一"));
    auto page = std::make_shared<HeadlinesDetailViewController>();
    page->setMyDict(headline(1, "一"));
    // This page gets its record before the push, with WeChat installed, so it has a share button.
    push(page);
    ASSERT_TRUE(page->navigationItem().rightBarButtonItem());
    // Opens the share panel; the two taps below send to the timeline and then to a chat.
    page->rightButtonAction();
    settle();
    ASSERT_TRUE(driver->tapText("pengyouquan").ok());
    tap("haoyou");
    ASSERT_EQ(wechat->sent.size(), 2u);
    EXPECT_EQ(wechat->sent[0].scene, WeChatScene::Timeline);
    EXPECT_EQ(wechat->sent[1].scene, WeChatScene::Session);
    for (const auto& sent : wechat->sent) {
        EXPECT_EQ(sent.message.title, "一");
        // The summary becomes the description, and the link is sent as given.
        EXPECT_EQ(sent.message.description, "摘要1");
        EXPECT_EQ(sent.message.webpageUrl, gateway.url("/h1.html"));
    }

    json unsafe = headline(2, "二");
    // A link that is not a web page is neither loaded nor shared.
    unsafe["headlines_link"] = "javascript:alert(1)";
    auto refused = std::make_shared<HeadlinesDetailViewController>();
    refused->setMyDict(unsafe);
    push(refused);
    EXPECT_TRUE(refused->detailView->detailWebView->url().empty()) << "not loaded";
    refused->sendLinkContent();
    EXPECT_EQ(wechat->sent.size(), 2u) << "not shared";
}

class HeadlineSearchTest : public HeadlinesFixture {
protected:
    std::shared_ptr<HeadlinesSearchViewController> openSearch(Reply words) {
        gateway.onService(HeadlinesSearchViewController::kHotWordService, words);
        return push(std::make_shared<HeadlinesSearchViewController>());
    }
    // One entry per search request, in the order they were sent.
    std::vector<std::string> wordsSearched() const {
        std::vector<std::string> words;
        for (auto& r : gateway.requestsFor(HeadlinesSearchViewController::kSearchService)) {
            words.push_back(r.json["hot_word_content"]);
        }
        return words;
    }
};

TEST_F(HeadlineSearchTest, AHotWordSearchesForItselfAndTheResultsReplaceThePanel) {
    // Each result is titled with the word it was asked for, so the rows show which search they
    // answer.
    gateway.onService(HeadlinesSearchViewController::kSearchService,
                      [this](const testsupport::RecordedRequest& r) {
                          std::string word = r.json["hot_word_content"];
                          return Reply::envelope(json::array({headline(1, "关于" + word)}));
                      });
    auto search = openSearch(Reply::envelope(hotWords(6)));
    EXPECT_EQ(driver->title(), "搜索");
    ASSERT_EQ(search->searchContentView->wordButtons.size(), 6u);
    // With six words the sixth button starts at x 92.5, and the results table stays hidden until a
    // search runs.
    EXPECT_EQ(search->searchContentView->wordButtons[5]->frame().x(), 92.5);
    EXPECT_EQ(search->myTable->alpha(), 0);

    // A tapped word is searched right away and copied into the field. The results then replace the
    // word panel and hide the picture.
    tap("词3");
    EXPECT_EQ(wordsSearched(), std::vector<std::string>{"词3"});
    EXPECT_EQ(search->searchView->textfield->text(), "词3");
    EXPECT_EQ(search->searchContentView->alpha(), 0);
    EXPECT_EQ(search->myTable->alpha(), 1);
    EXPECT_EQ(search->myBGImageView->alpha(), 0);
    tapRow("关于词3");
    EXPECT_TRUE(std::dynamic_pointer_cast<HeadlinesDetailViewController>(topScreen()));
    ASSERT_TRUE(driver->goBack().ok());
    settle();

    search->searchView->textfield->setText("");
    ASSERT_TRUE(driver->typeInto(search->searchView->textfield, "会议").ok());
    // The return key sends nothing; only the search button does.
    ASSERT_TRUE(driver->pressReturn().ok());
    EXPECT_EQ(wordsSearched().size(), 1u) << "the return key only closes the keyboard";
    tapNamed("searchButton");
    EXPECT_EQ(wordsSearched().back(), "会议");
    EXPECT_EQ(search->searchView->textfield->text(), "会议");

    search->searchView->textfield->setText("");
    tapNamed("searchButton");
    // An empty field still sends a search, with "" as the word.
    EXPECT_EQ(wordsSearched().back(), "") << "an empty field searches for the empty word";
}

TEST_F(HeadlineSearchTest, NoResultsShowThePictureOverTheOldRowsAndOnlyTheLatestSearchCounts) {
    auto search = openSearch(Reply::envelope(hotWords(2)));
    gateway.onService(HeadlinesSearchViewController::kSearchService,
                      Reply::envelope(json::array({headline(1, "旧结果")})));
    tap("词1");
    // A null result shows the picture but keeps the rows from the previous search.
    gateway.onService(HeadlinesSearchViewController::kSearchService, Reply::envelope(nullptr));
    auto tapped = driver->tap("searchButton");
    ASSERT_TRUE(tapped.ok()) << tapped.error().reason;
    settle();
    EXPECT_EQ(search->myBGImageView->alpha(), 1);
    EXPECT_EQ(search->dataSource.size(), 1u) << "the earlier rows stay";

    // Two searches under way (the overlay keeps a finger off the button meanwhile, code does
    // not): the answer to the first, though it comes back, shows nothing.
    gateway.onService(HeadlinesSearchViewController::kSearchService,
                      [this](const testsupport::RecordedRequest& r) {
                          std::string word = r.json["hot_word_content"];
                          return Reply::envelope(json::array({headline(1, "关于" + word)}));
                      });
    search->searchView->textfield->setText("第一次");
    // The first search goes through a tap and the second through a direct call while the first is
    // still under way. Only the second's answer may fill the rows, and no progress HUD may remain
    // afterwards.
    ASSERT_TRUE(driver->tap("searchButton").ok());
    search->searchView->textfield->setText("第二次");
    search->searchHotWord(*search->searchView->searchButton);
    settle();
    ASSERT_EQ(search->dataSource.size(), 1u);
    EXPECT_EQ(search->dataSource[0]["headlines_title"], "关于第二次");
    EXPECT_EQ(search->myBGImageView->alpha(), 0);
    EXPECT_TRUE(ui::ProgressHUD::allFor(*search->view()).empty());
}

TEST_F(HeadlineSearchTest, AListOfNineOrMoreHotWordsShowsTheFirstEight) {
    auto many = openSearch(Reply::envelope(hotWords(9)));
    // A list of nine words keeps only the first eight, in order.
    ASSERT_EQ(many->searchContentView->wordButtons.size(), 8u);
    EXPECT_EQ(many->searchContentView->wordButtons.back()->currentTitle(), "词8");

    // A null result, a refusal and a failed transfer each leave the panel with no words, show the
    // picture and raise no alert.
    for (Reply failed : {Reply::envelope(nullptr), Reply::failure("9001"), Reply::empty(500)}) {
        auto none = openSearch(failed);
        EXPECT_TRUE(none->searchContentView->wordButtons.empty());
        EXPECT_EQ(none->myBGImageView->alpha(), 1);
        EXPECT_FALSE(alert()) << "no alert anywhere";
    }
}

TEST_F(HeadlinesTest, AHardFlingPastTheEndSpringsBackWithEveryRowInItsPlace) {
    json rows = json::array();
    // Six rows, so a hard fling can carry the first rows off the top while the finger is still
    // down.
    for (int n = 1; n <= 6; ++n) rows.push_back(headline(n, "头条" + std::to_string(n)));
    auto list = openList(Reply::envelope(rows));
    auto& table = *list->myTable;
    ASSERT_EQ(table.numberOfRows(0), 6);
    // Far past the end: the first rows leave the top while the finger pulls.
    ui::TouchSimulation::drag(window, {160, 540}, {160, 80},
                              {.duration = 0.2, .release = ui::DragRelease::Fling});
    loop().runPending();  // the footer's loading ends at once: there is nothing more
    tableframes::expectEveryFrameDrawsEachRowInItsPlace(table);
    settle();
    // Once the fling settles, the table springs back to the top.
    EXPECT_EQ(table.contentOffset().y, 0);
}
