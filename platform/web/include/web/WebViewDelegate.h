#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "ui/WeakDelegate.h"

namespace web {

class WebView;

// A page to load: its address and any headers of the owner's (a token, say).
struct WebRequest {
    std::string url{};
    net::HttpHeaders headers{};
};

enum class WebNavigationType { LinkClicked, Reload, Other };

// What a delegate answers before a load (or a redirect of one) goes ahead.
enum class WebLoadPolicy { Allow, Cancel };

enum class WebErrorCode {
    BadAddress,          // not an http or https address with a host
    Transport,           // no answer: refused, unreachable, cut off
    Timeout,             // no whole answer in time
    HttpStatus,          // the server answered with an error status (400 and up)
    UnsupportedContent,  // an answer that is no page (a picture, a file)
    TooLarge,            // a page longer than WebView::kMaxPageBytes
    TooManyRedirects,
    Cancelled,  // stopped, or replaced by a newer load, or refused on a redirect
};

struct WebError {
    WebErrorCode code = WebErrorCode::Transport;
    std::string message{};
    long status = 0;  // for HttpStatus
};

// What a web view tells its owner. All optional. Every didStartLoad is followed by exactly one
// didFinishLoad or didFailLoad for that load; a load replaced by a newer one fails with
// Cancelled before the newer one starts.
class WebViewDelegate : public virtual ui::Delegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual WebLoadPolicy shouldStartLoad(WebView&, const WebRequest&, WebNavigationType) {
        return WebLoadPolicy::Allow;
    }
    virtual void didStartLoad(WebView&) {}
    virtual void didFinishLoad(WebView&) {}
    virtual void didFailLoad(WebView&, const WebError&) {}
};

}  // namespace web
