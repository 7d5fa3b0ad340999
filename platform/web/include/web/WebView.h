#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/View.h"
#include "web/HtmlText.h"
#include "web/WebViewDelegate.h"

namespace net {
class HttpClient;
}

namespace web {

// Shows a web page as its readable text: loaded from an HTML text with a base address, or
// fetched from an http(s) address through the HTTP client, then reduced to blocks of text
// (HtmlText) laid out in labels, one under the other, wrapped to the view's width in a scroll
// view that fills it. There is no script engine: a few statements are understood (PageScript).
//
// Loading is asynchronous, on the run loop: didStartLoad comes in a later task than the call,
// then didFinishLoad or didFailLoad once the page is shown or has failed. Redirects (up to 5)
// are followed, each asked of the delegate first. An answer with an error status fails the
// load rather than showing the server's error page; a failed load leaves the last page shown.
// The content size is known when didFinishLoad arrives. Requests are never cancelled: an
// answer for a load that was stopped or replaced, or for a view that is gone, is dropped.
class WebView : public ui::View {
public:
    static constexpr int kMaxRedirects = 5;
    // A page shown as text needs far less; a longer answer fails the load with TooLarge.
    static constexpr size_t kMaxPageBytes = 4u << 20;
    static constexpr double kMargin = 8;

    // `client` must outlive the view.
    explicit WebView(ui::Rect frame = {});
    WebView(ui::Rect frame, net::HttpClient& client);
    ~WebView() override;
    std::string typeName() const override { return "WebView"; }
    // A page element: the first lines of text in sight, one block to a line (at most
    // kDescribedLines, each cut at kDescribedLineLength characters); every block in sight is
    // readable, so a script can look for any words on the visible part of the page.
    ui::ViewDescription describe() const override;
    static constexpr size_t kDescribedLines = 3;
    static constexpr size_t kDescribedLineLength = 60;

    // "WebView" with "scalesPageToFit", for ui::ViewFactory::registerType before a layout
    // names it.
    static ui::LayoutType layoutType();

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    WebViewDelegate* delegate() const { return delegate_; }
    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }

    void loadRequest(WebRequest request);
    void loadHTMLString(std::string html, std::string baseUrl);
    // Ends the load under way (it fails with Cancelled); nothing when none is.
    void stopLoading();
    bool isLoading() const { return loading_; }

    // The page shown: the address it came from (the base address for an HTML text), its
    // source and title, and its text as shown.
    const std::string& url() const { return url_; }
    const std::string& html() const { return html_; }
    const std::string& title() const { return document_.title; }
    const HtmlDocument& document() const { return document_; }
    std::string text() const { return document_.plainText(); }

    // See PageScript; a statement that changes the page shows the change at once.
    std::string stringByEvaluatingJavaScript(std::string_view script);

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // The page's scroller: its content size is the laid-out text's.
    const std::shared_ptr<ui::ScrollView>& scrollView();

    void layoutSubviews() override;
    std::shared_ptr<ui::View> hitTest(ui::Point p) override;
    void didMoveToSuperview() override;

private:
    struct Load {
        uint64_t id = 0;
        bool started = false;
        std::string url;
    };

    void attachParts();
    // Begins a load after the delegate allowed it; answers its id.
    uint64_t begin(const WebRequest& request);
    void fetch(WebRequest request, uint64_t id, int redirects);
    void finish(uint64_t id, const std::string& url, std::string html, HtmlDocument document);
    void fail(uint64_t id, WebError error);
    void show(const std::string& url, std::string html, HtmlDocument document);
    void layoutPage();
    bool isCurrent(uint64_t id) const { return loading_ && load_.id == id; }
    WebLoadPolicy ask(const WebRequest& request, WebNavigationType type);

    net::HttpClient& client_;
    ui::WeakDelegate<WebViewDelegate> delegate_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<ui::Label>> labels_;
    double laidOutWidth_ = -1;
    bool loading_ = false;
    Load load_;
    uint64_t nextId_ = 1;
    std::string url_;
    std::string html_;
    HtmlDocument document_;
    bool scalesPageToFit_ = false;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace web
