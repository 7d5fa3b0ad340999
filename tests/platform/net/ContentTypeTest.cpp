/*
 * Checks that net::ContentType::parse splits a Content-Type header into a lower-cased media type
 * and charset. It must trim blanks, skip other parameters and unquote the value, while a charset
 * without a value and an empty header both yield empty strings.
 */
#include <gtest/gtest.h>

#include "net/ContentType.h"

TEST(ContentTypeTest, SplitsMediaTypeAndCharset) {
    struct Case {
        const char* header;
        const char* mediaType;
        const char* charset;
    };
    const Case cases[] = {
        {"application/json", "application/json", ""},
        {"application/json; charset=utf-8", "application/json", "utf-8"},
        {"Text/HTML;Charset=GBK", "text/html", "gbk"},
        {"text/plain; format=flowed; charset=\"UTF-8\"", "text/plain", "utf-8"},
        {"  text/javascript ; charset = ISO-8859-1 ", "text/javascript", "iso-8859-1"},
        {"text/html; charset", "text/html", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        auto type = net::ContentType::parse(c.header);
        EXPECT_EQ(type.mediaType, c.mediaType);
        EXPECT_EQ(type.charset, c.charset);
    }
}
