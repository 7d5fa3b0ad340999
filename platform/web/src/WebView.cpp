/*
 * A view that shows a web page as stacked text labels inside a scroll view. A load comes from an
 * address fetched through HttpClient, with redirects followed, or from an HTML string. The body is
 * converted to UTF-8, parsed into HtmlDocument blocks, and each block is laid out as a
 * word-wrapped label. begin gives each load an id, and each later step checks isCurrent(id), so
 * results of a replaced load are dropped. The delegate may cancel each navigation and redirect,
 * and it hears of a failure only after it was told the load started. The scroll view is added
 * lazily by attachParts, and script evaluation re-shows the page when it changes the HTML.
 */
#include "web/WebView.h"

#include <iconv.h>

#include <algorithm>

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "net/HttpClient.h"
#include "net/UrlForLog.h"
#include "ui/LayoutProperty.h"
#include "ui/Utf8.h"
#include "web/PageScript.h"
#include "web/WebAddress.h"

namespace web {

namespace {

// Vertical gap, in points, between one block's label and the next.
constexpr double kBlockSpacing = 10;

// The answer's text in UTF-8; a charset iconv does not know, or bytes that are not in it, are
// read as UTF-8 (malformed bytes then show as U+FFFD).
std::string toUtf8(const std::string& body, const std::string& charset) {
    // Only these exact spellings skip conversion; any other spelling, such as "UTF-8", goes
    // through iconv.
    if (charset.empty() || charset == "utf-8" || charset == "utf8" || charset == "us-ascii") {
        return body;
    }
    iconv_t converter = iconv_open("UTF-8", charset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) return body;
    // Four output bytes per input byte plus slack covers the conversions to UTF-8, e.g. a
    // 1000-byte body gets a 4016-byte buffer.
    std::string out(body.size() * 4 + 16, '\0');
    // iconv's signature takes a non-const char**; it only reads from the input.
    char* in = const_cast<char*>(body.data());
    size_t inLeft = body.size();
    char* at = out.data();
    size_t outLeft = out.size();
    size_t done = iconv(converter, &in, &inLeft, &at, &outLeft);
    iconv_close(converter);
    // On any conversion error, the original bytes are returned and are read as UTF-8.
    if (done == static_cast<size_t>(-1)) return body;
    // The string is cut to the bytes iconv actually wrote.
    out.resize(out.size() - outLeft);
    return out;
}

// An answer with no content type is treated as a page.
bool isPage(const std::string& contentType) {
    return contentType.empty() || contentType == "text/html" ||
           contentType == "application/xhtml+xml";
}

// CannotConnect and Transport both map to the Transport result that follows the switch.
WebErrorCode codeFor(net::HttpErrorCode code) {
    switch (code) {
        case net::HttpErrorCode::InvalidRequest:
            return WebErrorCode::BadAddress;
        case net::HttpErrorCode::Timeout:
            return WebErrorCode::Timeout;
        case net::HttpErrorCode::Cancelled:
            return WebErrorCode::Cancelled;
        case net::HttpErrorCode::TooLarge:
            return WebErrorCode::TooLarge;
        case net::HttpErrorCode::CannotConnect:
        case net::HttpErrorCode::Transport:
            break;
    }
    return WebErrorCode::Transport;
}

ui::Font fontFor(const HtmlBlock& block) {
    switch (block.kind) {
        case HtmlBlockKind::Heading:
            // Level 1 gives 24 points, level 2 gives 22, and level 5 or deeper stays at 16.
            return ui::Font::bold(std::max(16, 26 - 2 * block.level));
        case HtmlBlockKind::Preformatted:
            return ui::Font::system(14);
        case HtmlBlockKind::Paragraph:
        case HtmlBlockKind::ListItem:
            break;
    }
    return ui::Font::system(16);
}

}  // namespace

WebView::WebView(ui::Rect frame) : WebView(frame, net::HttpClient::shared()) {}

WebView::WebView(ui::Rect frame, net::HttpClient& client)
    : View(frame),
      client_(client),
      scrollView_(std::make_shared<ui::ScrollView>(ui::Rect(0, 0, frame.width(), frame.height()))) {
    setBackgroundColor(ui::Color::white());
    setClipsToBounds(true);
}

WebView::~WebView() = default;

ui::LayoutType WebView::layoutType() {
    using namespace ui::LayoutProperty;
    return {.name = "WebView",
            .base = "View",
            .maker = [] { return std::make_shared<WebView>(); },
            .properties = {
                {"scalesPageToFit",
                 property<WebView>(kBool, "true or false",
                                   [](WebView& w, bool b) { w.setScalesPageToFit(b); })},
            }};
}

void WebView::attachParts() {
    // Waits until this view is owned by a shared_ptr, because weak_from_this has expired before
    // that. It also does nothing once the scroll view has a superview, so it is never added twice.
    if (scrollView_->superview() || weak_from_this().expired()) return;
    addSubview(scrollView_);
}

const std::shared_ptr<ui::ScrollView>& WebView::scrollView() {
    attachParts();
    return scrollView_;
}

void WebView::layoutSubviews() {
    attachParts();
    ui::Rect box = bounds();
    scrollView_->setFrame({0, 0, box.width(), box.height()});
    // Only a width change relayouts the labels, because their heights depend on width; a height
    // change only resizes the scroll view.
    if (box.width() != laidOutWidth_) layoutPage();
    View::layoutSubviews();
}

std::shared_ptr<ui::View> WebView::hitTest(ui::Point p) {
    attachParts();
    return View::hitTest(p);
}

void WebView::didMoveToSuperview() {
    attachParts();
    View::didMoveToSuperview();
}

WebLoadPolicy WebView::ask(const WebRequest& request, WebNavigationType type) {
    // Without a delegate, every navigation is allowed.
    return delegate_ ? delegate_->shouldStartLoad(*this, request, type) : WebLoadPolicy::Allow;
}

void WebView::loadRequest(WebRequest request) {
    // A cancelled request leaves any load already running untouched, because begin is never
    // reached.
    if (ask(request, WebNavigationType::Other) == WebLoadPolicy::Cancel) return;
    uint64_t id = begin(request);
    std::weak_ptr<View> weak = weak_from_this();
    // Posting means didStartLoad reaches the delegate after loadRequest has returned. The weak
    // pointer makes the task do nothing if the view is gone by then.
    foundation::RunLoop::main().post([weak, id, request = std::move(request)]() mutable {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || !self->isCurrent(id)) return;
        self->load_.started = true;
        if (self->delegate_) self->delegate_->didStartLoad(*self);
        if (!self->isCurrent(id)) return;  // the delegate began another load
        // This check runs after started is set, so a bad address reaches the delegate as a
        // failure.
        if (!WebAddress::isWebAddress(request.url)) {
            self->fail(id, {WebErrorCode::BadAddress, "not a web address"});
            return;
        }
        self->fetch(std::move(request), id, 0);
    });
}

void WebView::loadHTMLString(std::string html, std::string baseUrl) {
    // Only the base address, with no headers, is shown to the delegate for an HTML string.
    if (ask({baseUrl, {}}, WebNavigationType::Other) == WebLoadPolicy::Cancel) return;
    uint64_t id = begin({baseUrl, {}});
    std::weak_ptr<View> weak = weak_from_this();
    auto& loop = foundation::RunLoop::main();
    loop.post([weak, id, html = std::move(html), baseUrl = std::move(baseUrl), &loop]() mutable {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || !self->isCurrent(id)) return;
        self->load_.started = true;
        if (self->delegate_) self->delegate_->didStartLoad(*self);
        // Shown in a later task, as a page read from the network would be.
        loop.post([weak, id, html = std::move(html), baseUrl = std::move(baseUrl)]() mutable {
            auto page = std::static_pointer_cast<WebView>(weak.lock());
            if (!page || !page->isCurrent(id)) return;
            HtmlDocument document = HtmlText::parse(html);
            page->finish(id, baseUrl, std::move(html), std::move(document));
        });
    });
}

// A load still running is cancelled first, and the delegate is told only if it saw that load
// start. keep holds a strong reference through the delegate call.
uint64_t WebView::begin(const WebRequest& request) {
    if (loading_) {
        Load old = load_;
        loading_ = false;
        if (old.started && delegate_) {
            auto keep = shared_from_this();
            delegate_->didFailLoad(*this, {WebErrorCode::Cancelled, "replaced by a newer load"});
        }
    }
    // The new id differs from every earlier one, so callbacks of the old load fail isCurrent.
    load_ = {nextId_++, false, request.url};
    loading_ = true;
    return load_.id;
}

void WebView::stopLoading() {
    if (!loading_) return;
    Load old = load_;
    loading_ = false;
    // As in begin, a load the delegate never saw start ends silently.
    if (old.started && delegate_) {
        delegate_->didFailLoad(*this, {WebErrorCode::Cancelled, "stopped"});
    }
}

void WebView::fetch(WebRequest request, uint64_t id, int redirects) {
    // A page is a query: it may be sent again, and shares the kept-alive connections.
    net::HttpRequest http{.method = "GET",
                          .url = request.url,
                          .headers = request.headers,
                          .maxResponseBytes = kMaxPageBytes,
                          .repeatable = true};
    std::weak_ptr<View> weak = weak_from_this();
    // The answer callback holds the view weakly and the request by value, because redirects need
    // its address and headers.
    client_.send(std::move(http), [weak, id, redirects,
                                   request = std::move(request)](net::HttpResult result) mutable {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || !self->isCurrent(id)) return;
        if (!result.ok()) {
            self->fail(id, {codeFor(result.error().code), result.error().describe()});
            return;
        }
        auto& answer = result.value();
        // A 3xx answer without a Location header is not followed; it fails below as an HTTP
        // status.
        if (answer.status >= 300 && answer.status < 400 && answer.header("Location")) {
            auto here = WebAddress::parse(request.url);
            // An original address that cannot be parsed leaves no base, so the redirect fails as a
            // bad address.
            auto next = here ? here->resolve(*answer.header("Location")) : std::nullopt;
            if (!next) {
                self->fail(id, {WebErrorCode::BadAddress, "a redirect to no web address"});
                return;
            }
            // redirects starts at 0, so with kMaxRedirects N, redirects 1 through N are followed
            // and the next one fails.
            if (redirects >= kMaxRedirects) {
                self->fail(id, {WebErrorCode::TooManyRedirects, "too many redirects"});
                return;
            }
            // The owner's headers (a token, say) go only where the first request went.
            WebRequest followed{next->toString(),
                                next->sameOrigin(*here) ? request.headers : net::HttpHeaders{}};
            if (self->ask(followed, WebNavigationType::Other) == WebLoadPolicy::Cancel) {
                self->fail(id, {WebErrorCode::Cancelled, "redirect refused"});
                return;
            }
            // The delegate may have started another load from inside shouldStartLoad.
            if (!self->isCurrent(id)) return;
            self->fetch(std::move(followed), id, redirects + 1);
            return;
        }
        // 1xx, 3xx without Location, and 4xx and higher all end here.
        if (answer.status < 200 || answer.status >= 300) {
            self->fail(id, {WebErrorCode::HttpStatus, "HTTP " + std::to_string(answer.status),
                            answer.status});
            return;
        }
        // The body is converted before the content type is checked, so plain text is UTF-8 as
        // well.
        std::string text = toUtf8(answer.body, answer.charset);
        if (isPage(answer.contentType)) {
            HtmlDocument document = HtmlText::parse(text);
            self->finish(id, request.url, std::move(text), std::move(document));
        } else if (answer.contentType.starts_with("text/")) {
            HtmlDocument document = HtmlText::plain(text);
            self->finish(id, request.url, std::move(text), std::move(document));
        } else {
            self->fail(id, {WebErrorCode::UnsupportedContent, "not a page: " + answer.contentType});
        }
    });
}

void WebView::finish(uint64_t id, const std::string& url, std::string html, HtmlDocument document) {
    if (!isCurrent(id)) return;
    // Cleared before show and the delegate call, so a load begun from didFinishLoad does not
    // cancel this finished one.
    loading_ = false;
    show(url, std::move(html), std::move(document));
    if (delegate_) {
        auto keep = shared_from_this();
        delegate_->didFinishLoad(*this);
    }
}

void WebView::fail(uint64_t id, WebError error) {
    if (!isCurrent(id)) return;
    loading_ = false;
    // Logged even when the delegate is not told, which happens when the load failed before it
    // started.
    foundation::log("WebView: {} failed to load: {}", net::urlForLog(load_.url), error.message);
    if (load_.started && delegate_) {
        auto keep = shared_from_this();
        delegate_->didFailLoad(*this, error);
    }
}

void WebView::show(const std::string& url, std::string html, HtmlDocument document) {
    url_ = url;
    html_ = std::move(html);
    document_ = std::move(document);
    // The scroll view must be a subview before the labels are added to it.
    attachParts();
    layoutPage();
    // A new page starts at its top, which lies below whatever the owner set the top inset for.
    scrollView_->setContentOffset(scrollView_->minimumContentOffset());
}

void WebView::layoutPage() {
    ui::Rect box = bounds();
    // Remembered so layoutSubviews skips relayout while the width stays the same.
    laidOutWidth_ = box.width();
    scrollView_->setFrame({0, 0, box.width(), box.height()});
    // Kept at 0 or more for views narrower than both margins.
    double width = std::max(0.0, box.width() - 2 * kMargin);
    double y = kMargin;
    size_t count = document_.blocks.size();
    for (size_t i = 0; i < count; ++i) {
        // Labels are reused by index and created only when this page has more blocks than any
        // earlier one.
        if (labels_.size() <= i) {
            auto label = std::make_shared<ui::Label>();
            label->setNumberOfLines(0);
            label->setLineBreakMode(ui::LineBreakMode::WordWrap);
            labels_.push_back(label);
        }
        const auto& block = document_.blocks[i];
        auto& label = labels_[i];
        label->setFont(fontFor(block));
        label->setText(block.kind == HtmlBlockKind::ListItem ? "• " + block.text : block.text);
        double height = label->sizeThatFits({width, 0}).height;
        label->setFrame({kMargin, y, width, height});
        if (!label->superview()) scrollView_->addSubview(label);
        y += height + kBlockSpacing;
    }
    // Labels beyond the block count are removed and dropped, so a shorter page leaves none behind.
    for (size_t i = count; i < labels_.size(); ++i) labels_[i]->removeFromSuperview();
    labels_.resize(count);
    // With blocks 20 and 30 high, y ends at kMargin + 20 + 10 + 30 + 10, and the height is kMargin
    // + 60 + kMargin: the last gap is swapped for a bottom margin.
    double height = count == 0 ? 0 : y - kBlockSpacing + kMargin;
    scrollView_->setContentSize({box.width(), height});
    setNeedsDisplay();
}

// Only labels that overlap the scroll view's visible bounds and have text are described. Each goes
// into readable. The first kDescribedLines also go into text, with newlines flattened, cut to
// kDescribedLineLength characters plus an ellipsis, and joined by " | ".
ui::ViewDescription WebView::describe() const {
    ui::ViewDescription page{.kind = ui::ViewKind::Page,
                             .inside = ui::ViewDescription::Inside::Skip};
    ui::Rect seen = scrollView_->bounds();
    size_t lines = 0;
    for (const auto& label : labels_) {
        ui::Rect at = label->frame();
        if (at.maxY() <= seen.y() || at.y() >= seen.maxY() || label->text().empty()) continue;
        page.readable.push_back(label->text());
        // Every visible label is counted, so lines ending above the limit is what triggers the
        // closing ellipsis.
        if (++lines > kDescribedLines) continue;
        std::string line = label->text();
        for (char& c : line) {
            if (c == '\n') c = ' ';
        }
        if (ui::Utf8::length(line) > kDescribedLineLength) {
            line = ui::Utf8::substring(line, 0, kDescribedLineLength) + "\u2026";
        }
        page.text += (page.text.empty() ? "" : " | ") + line;
    }
    if (lines > kDescribedLines) page.text += " | \u2026";
    page.parts = page.readable;
    return page;
}

std::string WebView::stringByEvaluatingJavaScript(std::string_view script) {
    // The script works on a copy, so a change can be detected by comparing it with html_.
    std::string html = html_;
    std::string result = PageScript::run(script, html, document_.title);
    if (html != html_) {
        // The offset is read before show, because show scrolls back to the top.
        ui::Point offset = scrollView()->contentOffset();
        HtmlDocument document = HtmlText::parse(html);
        // The page is re-shown at the same address without going through a load, so the delegate
        // is not called.
        show(url_, std::move(html), std::move(document));
        ui::Point min = scrollView_->minimumContentOffset();
        ui::Point max = scrollView_->maximumContentOffset();
        // The old offset is clamped into the new page's range, because the new content may be
        // shorter.
        scrollView_->setContentOffset(
            {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)});
    }
    return result;
}

}  // namespace web
