/*
 * Drives a WebView inside a 320 by 480 root view against a fake gateway on loopback, with a
 * Recorder writing each delegate call as a line. A test loads a page or an HTML text, settles the
 * main loop until every load and background task has ended, then checks the recorded calls and
 * errors, the shown text, the scroll geometry or the requests the gateway got. The fixture's
 * calls() helper puts the "should" line of the last load() first, so its expectations only match
 * loads made through load().
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "WebTestSupport.h"
#include "ui/TouchSimulation.h"
#include "ui/ViewFactory.h"
#include "web/WebView.h"

using namespace web;
using testsupport::Reply;

namespace {

// Writes down what the web view tells it, one line a call.
struct Recorder : WebViewDelegate, ui::ScopedDelegate {
    // One string per delegate call in call order; a policy question is written "should " followed
    // by the requested URL.
    std::vector<std::string> calls;
    // Each error handed to didFailLoad, in the same order as the "fail" lines.
    std::vector<WebError> errors;
    // Returned to every policy question; Cancel makes the view drop the load before it starts.
    WebLoadPolicy policy = WebLoadPolicy::Allow;
    WebLoadPolicy shouldStartLoad(WebView&, const WebRequest& request, WebNavigationType) override {
        calls.push_back("should " + request.url);
        return policy;
    }
    void didStartLoad(WebView&) override { calls.push_back("start"); }
    void didFinishLoad(WebView&) override { calls.push_back("finish"); }
    void didFailLoad(WebView&, const WebError& error) override {
        calls.push_back("fail");
        errors.push_back(error);
    }
};

// Binds a loopback socket to port 0 so the system picks a free port, reads that port back and
// closes the socket, leaving a port on which nobody listens.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

class WebViewTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        // The web view is 416 pt tall, which the scroll and description tests below rely on.
        root = ui::View::make(ui::Rect(0, 0, 320, 480));
        web = std::make_shared<WebView>(ui::Rect(0, 0, 320, 416), *client);
        root->addSubview(web);
        // Set after the view is in the hierarchy, so every load made by a test is recorded.
        web->setDelegate(&recorder);
    }
    void TearDown() override {
        // Cleared before the base tear-down settles the loop, so nothing still running then
        // reaches the recorder.
        web->setDelegate(nullptr);
        WebTest::TearDown();
    }
    // For example, after load(u), calls({"start", "finish"}) gives {"should u", "start",
    // "finish"}.
    std::vector<std::string> calls(std::vector<std::string> tail) {
        std::vector<std::string> all{"should " + lastUrl};
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    }
    // Stores the URL for calls() before handing the request and its headers to the view.
    void load(const std::string& url, net::HttpHeaders headers = {}) {
        lastUrl = url;
        web->loadRequest({url, std::move(headers)});
    }
    ui::ViewPtr root;
    std::shared_ptr<WebView> web;
    Recorder recorder;
    std::string lastUrl;
};

TEST_F(WebViewTest, AnHtmlTextLoadsLaterAndShowsItsTextWrappedToTheWidth) {
    web->loadHTMLString(
        "<title>租赁合同</title><h1>合同</h1><p>" + std::string(50, 'x') + "</p><p>end</p>",
        gateway.baseUrl());
    // Only the policy question is asked at once, yet the view already counts as loading; start and
    // finish wait for the loop to run.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"should " + gateway.baseUrl()});
    EXPECT_TRUE(web->isLoading());
    settle();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"should " + gateway.baseUrl(), "start", "finish"}));
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->title(), "租赁合同");
    EXPECT_EQ(web->url(), gateway.baseUrl());
    // Block elements are joined by a blank line, and the title stays out of the text.
    EXPECT_EQ(web->text(), "合同\n\n" + std::string(50, 'x') + "\n\nend");
    // 304 pt of text: a 24 pt heading (one line), 50 characters at 8 pt in two lines, one line.
    EXPECT_EQ(web->scrollView()->contentSize(), (ui::Size{320, 8 + 24 + 10 + 32 + 10 + 16 + 8}));
    // An HTML text is not fetched from its base URL, so the gateway sees no request.
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(WebViewTest, AnAddressIsFetchedWithTheOwnersHeaders) {
    gateway.onPath("/about", Reply::text("<p>关于我们</p>", "text/html"));
    // Headers given with the request are sent with it to the gateway.
    load(gateway.url("/about"), {{"oauth_token", "t0k"}});
    settle();
    EXPECT_EQ(recorder.calls, calls({"start", "finish"}));
    EXPECT_EQ(web->text(), "关于我们");
    EXPECT_EQ(web->url(), gateway.url("/about"));
    auto sent = gateway.lastRequestTo("/about");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->header("oauth_token"), "t0k");
}

// A page is a query: pages share the connection kept alive to their host.
TEST_F(WebViewTest, PagesShareAKeptAliveConnection) {
    // A separate gateway that keeps connections open, so reuse can be seen in its requests.
    testsupport::FakeGateway keptAlive(testsupport::Connections::KeptAlive);
    keptAlive.onPath("/one", Reply::text("<p>一</p>", "text/html"));
    keptAlive.onPath("/two", Reply::text("<p>二</p>", "text/html"));
    load(keptAlive.url("/one"));
    settle();
    load(keptAlive.url("/two"));
    settle();
    EXPECT_EQ(web->text(), "二");
    auto requests = keptAlive.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Both requests came from the same client port, so the second page used the first page's
    // connection.
    EXPECT_EQ(requests[0].clientPort, requests[1].clientPort);
}

TEST_F(WebViewTest, AFailedLoadSaysWhyAndKeepsThePageShown) {
    gateway.onPath("/page", Reply::text("<p>old page</p>", "text/html"));
    load(gateway.url("/page"));
    settle();
    struct Case {
        std::string name;
        std::function<void()> script;
        std::string url;
        WebErrorCode code;
        bool started;
    };
    // Every case starts before it fails, even an empty or non-http address; a body that never ends
    // is reported as too large.
    const std::vector<Case> cases = {
        {"not found",
         [&] { gateway.onPath("/gone", Reply::text("<h1>404</h1>", "text/html", 404)); },
         gateway.url("/gone"), WebErrorCode::HttpStatus, true},
        {"a server error", [&] { gateway.onPath("/down", Reply::text("", "text/html", 500)); },
         gateway.url("/down"), WebErrorCode::HttpStatus, true},
        {"a picture", [&] { gateway.onPath("/pic", Reply::text("\x89PNG", "image/png")); },
         gateway.url("/pic"), WebErrorCode::UnsupportedContent, true},
        {"a page without end",
         [&] { gateway.onPath("/endless", Reply::endlessBody("<p>more</p>", "text/html")); },
         gateway.url("/endless"), WebErrorCode::TooLarge, true},
        {"nobody listening", [] {}, "http://127.0.0.1:" + std::to_string(closedPort()) + "/",
         WebErrorCode::Transport, true},
        {"no web address", [] {}, "ftp://example.com/", WebErrorCode::BadAddress, true},
        {"no address at all", [] {}, "", WebErrorCode::BadAddress, true},
    };
    // Each case registers its reply, clears the recorder, loads and settles; after any failure the
    // page loaded first is still the one shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        recorder.calls.clear();
        recorder.errors.clear();
        load(c.url);
        settle();
        EXPECT_EQ(recorder.calls, calls({"start", "fail"}));
        ASSERT_EQ(recorder.errors.size(), 1u);
        EXPECT_EQ(recorder.errors[0].code, c.code);
        EXPECT_EQ(web->text(), "old page");
        EXPECT_FALSE(web->isLoading());
    }
}

TEST_F(WebViewTest, RedirectsAreFollowedAndTheOwnersHeadersStayWithTheFirstHost) {
    // A relative redirect to the same host, then an absolute one naming the same server as
    // localhost, which counts as a different host.
    gateway.onPath("/a", Reply{.status = 302, .contentType = "", .headers = {{"Location", "/b"}}});
    gateway.onPath(
        "/b", Reply{.status = 301,
                    .contentType = "",
                    .headers = {{"Location",
                                 "http://localhost:" + std::to_string(gateway.port()) + "/c"}}});
    gateway.onPath("/c", Reply::text("<p>moved</p>", "text/html"));
    load(gateway.url("/a"), {{"oauth_token", "t0k"}});
    settle();
    EXPECT_EQ(web->text(), "moved");
    // Each redirect asks the delegate again, while start and finish come once for the whole load.
    EXPECT_EQ(
        recorder.calls,
        calls({"start", "should " + gateway.url("/b"),
               "should http://localhost:" + std::to_string(gateway.port()) + "/c", "finish"}));
    EXPECT_EQ(gateway.lastRequestTo("/b")->header("oauth_token"), "t0k");
    // The owner's header went to the same host after the redirect but not to the host named
    // localhost.
    EXPECT_FALSE(gateway.lastRequestTo("/c")->header("oauth_token"));

    // A page redirecting to itself: after 1 + kMaxRedirects requests the load fails with
    // TooManyRedirects, and the earlier page stays shown.
    gateway.onPath("/loop",
                   Reply{.status = 302, .contentType = "", .headers = {{"Location", "/loop"}}});
    recorder.errors.clear();
    load(gateway.url("/loop"));
    settle();
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].code, WebErrorCode::TooManyRedirects);
    auto requests = gateway.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& r) { return r.path == "/loop"; }),
              1 + WebView::kMaxRedirects);
    EXPECT_EQ(web->text(), "moved");
}

// A refused load asks only the policy question: no start, no end and no request.
TEST_F(WebViewTest, TheDelegateMayRefuseALoad) {
    recorder.policy = WebLoadPolicy::Cancel;
    load(gateway.url("/x"));
    settle();
    EXPECT_EQ(recorder.calls, calls({}));
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(WebViewTest, ANewerLoadReplacesOneUnderWayAndEachStartHasOneEnd) {
    gateway.onPath("/first", Reply::text("<p>first</p>", "text/html"));
    gateway.onPath("/second", Reply::text("<p>second</p>", "text/html"));
    load(gateway.url("/first"));
    // Running pending work once makes the first load start and send its request, so the second
    // load replaces one under way.
    loop().runPending();  // the first has started and its request is out
    load(gateway.url("/second"));
    settle();
    // The first load's Cancelled failure is told after the second's policy question and before its
    // start, so each start has one end.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"should " + gateway.url("/first"), "start",
                                                        "should " + gateway.url("/second"), "fail",
                                                        "start", "finish"}));
    EXPECT_EQ(recorder.errors[0].code, WebErrorCode::Cancelled);
    EXPECT_EQ(web->text(), "second");

    // One that has not started yet is dropped without a word.
    recorder.calls.clear();
    // Both texts are given before the loop runs: each is asked about, but only the later one
    // starts and finishes.
    web->loadHTMLString("<p>a</p>", "");
    web->loadHTMLString("<p>b</p>", "");
    settle();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"should ", "should ", "start", "finish"}));
    EXPECT_EQ(web->text(), "b");

    recorder.calls.clear();
    load(gateway.url("/first"));
    loop().runPending();
    // Stopping a started load ends it with a failure, and the page shown before stays.
    web->stopLoading();
    settle();
    EXPECT_EQ(recorder.calls, calls({"start", "fail"}));
    EXPECT_EQ(web->text(), "b");
}

// The view is dropped while its request is out: once the answer comes, nothing more is recorded
// and the loop still settles.
TEST_F(WebViewTest, AnAnswerForAViewThatIsGoneIsDropped) {
    gateway.onPath("/page", Reply::text("<p>page</p>", "text/html"));
    load(gateway.url("/page"));
    loop().runPending();
    web->setDelegate(nullptr);
    web->removeFromSuperview();
    // The weak pointer expiring shows that no pending request or callback keeps the view alive.
    std::weak_ptr<WebView> weak = web;
    web.reset();
    EXPECT_TRUE(weak.expired());
    settle();
    EXPECT_EQ(recorder.calls, calls({"start"}));
    // A fresh view, so the fixture's tear-down has a view to clear the delegate on.
    web = std::make_shared<WebView>(ui::Rect(0, 0, 320, 416), *client);
}

TEST_F(WebViewTest, ADeclaredCharsetIsReadAndBadBytesDoNotBreakThePage) {
    // The bytes are read in the charset named in the content type and shown as the expected
    // characters.
    gateway.onPath("/gbk",
                   Reply::text(std::string("<p>\xD6\xD0\xCE\xC4</p>"), "text/html; charset=GBK"));
    load(gateway.url("/gbk"));
    settle();
    EXPECT_EQ(web->text(), "中文");
    // No charset is declared and the byte after "a" is not valid UTF-8: it becomes the three bytes
    // expected below, and the text around it is kept.
    gateway.onPath("/bad", Reply::text(std::string("<p>a\xFF"
                                                   "b</p>"),
                                       "text/html"));
    load(gateway.url("/bad"));
    settle();
    EXPECT_EQ(web->text(),
              "a\xEF\xBF\xBD"
              "b");
    // Plain text is shown as sent, its double space and line break kept.
    gateway.onPath("/plain", Reply::text("a  b\nc", "text/plain"));
    load(gateway.url("/plain"));
    settle();
    EXPECT_EQ(web->text(), "a  b\nc");
}

TEST_F(WebViewTest, AScriptSetsAnElementsContentAndTheTextFollows) {
    web->loadHTMLString("<p>报修内容：</p><div id=\"reprotContent\"></div>", gateway.baseUrl());
    settle();
    // The script returns the value it assigned, its escaped quotes read as plain quotes, and the
    // view's text takes in the new content.
    EXPECT_EQ(web->stringByEvaluatingJavaScript(
                  "document.getElementById(\"reprotContent\").innerHTML = \"3楼 \\\"A\\\" 区\";"),
              "3楼 \"A\" 区");
    EXPECT_EQ(web->text(), "报修内容：\n\n3楼 \"A\" 区");
    // Assigning the location returns an empty string and leaves the page and its text unchanged.
    EXPECT_EQ(web->stringByEvaluatingJavaScript("window.location = 'x'"), "");
    EXPECT_EQ(web->text(), "报修内容：\n\n3楼 \"A\" 区");
}

TEST_F(WebViewTest, APageShownAgainStartsBelowTheTopInsetItsOwnerSet) {
    // A form lies over the page's top: the owner insets the page by the form's height.
    auto scroll = web->scrollView();
    // A top inset of 341 pt for a form lying over the page.
    scroll->setContentInset({341, 0, 0, 0});
    std::string html;
    for (int i = 0; i < 40; ++i) html += "<p>第" + std::to_string(i) + "条</p>";
    html += "<div id=\"note\"></div>";
    struct Step {
        std::string name;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"the first page", [&] { web->loadHTMLString(html, gateway.baseUrl()); }},
        {"scrolled, then loaded again",
         [&] {
             scroll->setContentOffset({0, 200});
             web->loadHTMLString(html, gateway.baseUrl());
         }},
        {"a script changing the page keeps the top in place",
         [&] {
             web->stringByEvaluatingJavaScript(
                 "document.getElementById(\"note\").innerHTML = \"3楼\";");
         }},
    };
    // After each step the offset is y = -341, the page's top right below the inset: a reload
    // resets the scroll made at y = 200, and a script changing the page keeps it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, -341}));
    }
}

TEST_F(WebViewTest, AFlickToTheEndOfALongPageComesToRestThere) {
    // Set at each end of deceleration: true once the offset reaches the content height less the
    // frame height, the last offset that shows the page's end.
    struct EndWatcher : ui::ScrollViewDelegate, ui::ScopedDelegate {
        bool atEnd = false;
        void didEndDecelerating(ui::ScrollView& scroll) override {
            atEnd =
                scroll.contentOffset().y >= scroll.contentSize().height - scroll.frame().height();
        }
    } watcher;
    std::string html;
    for (int i = 0; i < 60; ++i) html += "<p>第" + std::to_string(i) + "条</p>";
    web->loadHTMLString(html, gateway.baseUrl());
    settle();
    auto scroll = web->scrollView();
    EXPECT_GT(scroll->contentSize().height, 1000);
    scroll->setDelegate(&watcher);
    // Without bounce a flick stops at the end instead of overshooting and springing back.
    scroll->setBounces(false);
    // Up to ten flicks, each a drag from y 400 to 100 let go as a fling, stopping once one comes
    // to rest at the end.
    for (int flick = 0; flick < 10 && !watcher.atEnd; ++flick) {
        ui::TouchSimulation::drag(
            root, {160, 400}, {160, 100},
            {.steps = 4, .duration = 0.05, .release = ui::DragRelease::Fling});
        settle();
    }
    EXPECT_TRUE(watcher.atEnd);
    scroll->setDelegate(nullptr);
}

TEST_F(WebViewTest, ItDescribesItselfAsAPageByTheTextInSight) {
    // Each short paragraph takes one 16 pt line and 10 pt below it: 16 of them fill the view.
    std::string html = "<p>" + std::string(70, 'a') + "</p>";
    for (int i = 1; i < 40; ++i) html += "<p>p" + std::to_string(i) + "</p>";
    web->loadHTMLString(html, gateway.baseUrl());
    settle();
    // The view describes itself as a page whose subviews are skipped, its text built from what is
    // in sight.
    auto shown = web->describe();
    EXPECT_EQ(shown.kind, ui::ViewKind::Page);
    EXPECT_EQ(shown.inside, ui::ViewDescription::Inside::Skip);
    // The summary cuts the 70-character paragraph to 60 characters plus an ellipsis, adds p1 and
    // p2, and ends with an ellipsis for the rest.
    EXPECT_EQ(shown.text, std::string(60, 'a') + "\u2026 | p1 | p2 | \u2026");
    ASSERT_GT(shown.readable.size(), 3u);
    // The readable list keeps the first paragraph whole.
    EXPECT_EQ(shown.readable[0], std::string(70, 'a'));
    // Items come in page order, so the last one's number equals its index, here the last paragraph
    // in sight.
    EXPECT_EQ(shown.readable.back(), "p" + std::to_string(shown.readable.size() - 1));
    EXPECT_LT(shown.readable.size(), 20u);  // what lies below the view is not read

    // Scrolled to the end: p1 has left the view, p39 is in sight.
    web->scrollView()->setContentOffset(web->scrollView()->maximumContentOffset());
    shown = web->describe();
    EXPECT_EQ(std::find(shown.readable.begin(), shown.readable.end(), "p1"), shown.readable.end());
    EXPECT_NE(std::find(shown.readable.begin(), shown.readable.end(), "p39"), shown.readable.end());

    // A view that never loaded is still a page, with empty text.
    auto empty = std::make_shared<WebView>(ui::Rect(0, 0, 100, 100), *client);
    EXPECT_EQ(empty->describe().kind, ui::ViewKind::Page);
    EXPECT_EQ(empty->describe().text, "");
}

TEST_F(WebViewTest, LayoutFilesKnowTheWebViewOnceRegistered) {
    auto& factory = ui::ViewFactory::shared();
    // Registration is what lets the factory make a WebView from its layout name and find its
    // properties.
    factory.registerType(WebView::layoutType());
    auto made = std::dynamic_pointer_cast<WebView>(factory.make("WebView"));
    ASSERT_TRUE(made);
    auto setter = factory.findProperty("WebView", "scalesPageToFit");
    ASSERT_TRUE(setter);
    // The setter found by name applies JSON true to the view; the test expects it to return false
    // while the property is set.
    EXPECT_FALSE((*setter)(*made, ui::LayoutJson(true)));
    EXPECT_TRUE(made->scalesPageToFit());
}
