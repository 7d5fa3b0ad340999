/*
 * Checks UrlEncoding. percentEscape keeps letters, digits and -_.~ and writes each other byte as %
 * followed by two uppercase hex digits. percentUnescape reverses this and returns nullopt on a
 * broken escape. formEncode joins escaped key=value pairs with & in the order given.
 */
#include <gtest/gtest.h>

#include "foundation/UrlEncoding.h"

using foundation::UrlEncoding;

TEST(UrlEncodingTest, PercentEscapeLeavesOnlyUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a%20b"},
        {"!*'();:@&=+$,/?%#[]\"", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%22"},
        {"100%", "100%25"},
        // A text that already holds escapes is escaped again.
        {"http%3A%2F%2Fhost", "http%253A%252F%252Fhost"},
        {"quorin://oauth/callback", "quorin%3A%2F%2Foauth%2Fcallback"},
        {"中", "%E4%B8%AD"},
        {"\n\t", "%0A%09"},
        {std::string("\0", 1), "%00"},
        {"\xFF", "%FF"},
    };
    // Each case is checked both ways, so unescaping must return the exact input bytes, including
    // the NUL.
    for (const auto& [text, escaped] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UrlEncoding::percentEscape(text), escaped);
        EXPECT_EQ(UrlEncoding::percentUnescape(escaped), text);
    }
}

TEST(UrlEncodingTest, PercentUnescapeRefusesBrokenEscapes) {
    // Each of these has a % that is not followed by two hex digits.
    for (const char* text : {"%", "%4", "abc%", "%zz", "%G0", "a%2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UrlEncoding::percentUnescape(text), std::nullopt);
    }
    // + stays a plus rather than becoming a space, and lowercase hex digits are accepted.
    EXPECT_EQ(UrlEncoding::percentUnescape("a+b%2b"), "a+b+");
}

TEST(UrlEncodingTest, FormEncodeKeepsTheGivenOrder) {
    EXPECT_EQ(UrlEncoding::formEncode({}), "");
    EXPECT_EQ(UrlEncoding::formEncode({{"method", "getCode"}}), "method=getCode");
    EXPECT_EQ(UrlEncoding::formEncode({{"z", "1"}, {"a", "x y"}, {"m", "a&b=c"}}),
              "z=1&a=x%20y&m=a%26b%3Dc");
    // Empty keys and values still keep their = sign.
    EXPECT_EQ(UrlEncoding::formEncode({{"k", ""}, {"", "v"}}), "k=&=v");
}
