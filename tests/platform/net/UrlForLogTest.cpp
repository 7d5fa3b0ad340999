/*
 * Checks that net::urlForLog keeps only scheme, host, port and path, dropping user info, query and
 * fragment from absolute and relative URLs.
 */
#include <gtest/gtest.h>

#include "net/UrlForLog.h"

TEST(UrlForLogTest, KeepsSchemeHostAndPathOnly) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/entry/archOauthScope.do?client_secret=abc&code=1",
         "http://127.0.0.1:8080/entry/archOauthScope.do"},
        {"https://user:pw@gw.example:8443/a/b?x=1#frag", "https://gw.example:8443/a/b"},
        {"https://gw.example#frag", "https://gw.example"},
        {"https://gw.example?token=1", "https://gw.example"},
        {"/relative/path?secret=1", "/relative/path"},
    };
    for (const auto& c : cases) {
        // All cases share one assertion, so SCOPED_TRACE tags any failure with the URL that
        // produced it.
        SCOPED_TRACE(c.url);
        EXPECT_EQ(net::urlForLog(c.url), c.logged);
    }
}
