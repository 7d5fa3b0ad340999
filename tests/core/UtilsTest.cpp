/*
 * Table-driven checks of the password and identity-card rules in Utils, plus the fixed colours
 * QNColor hands out. Each case pairs an input with its expected verdict, and the input is printed
 * when a check fails.
 */
#include <gtest/gtest.h>

#include "core/util/QNColor.h"
#include "core/util/Utils.h"

TEST(UtilsTest, PasswordRule) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The cases mark the password rule's edges. Seven and seventeen characters fail, while eight-
    // and sixteen-character letter-and-digit mixes pass. Letters alone, digits alone, a space, a
    // dash or non-ASCII characters fail, and upper-case letters pass.
    const Case cases[] = {
        {"", false},
        {"12345678", false},
        {"abcdefgh", false},
        {"abc1234", false},
        {"abcdefgh123456789", false},
        {"abcd1234", true},
        {"a1b2c3d4e5f6g7h8", true},
        {"abcd 1234", false},
        {"abcd-1234", false},
        {"密码abc12345", false},
        {"ABCD1234", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::checkPassword(c.text), c.ok) << c.text;
}

TEST(UtilsTest, IdentityCardRule) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Only lengths 15 and 18 pass: all digits, or at 18 digits ending in an upper-case X. A
    // lower-case x fails, as do lengths 16 and 17 and an X inside a 15-character number.
    const Case cases[] = {
        {"", false},
        {"123456789012345", true},
        {"12345678901234567X", true},
        {"123456789012345678", true},
        {"12345678901234567x", false},
        {"1234567890123456", false},
        {"12345678901234567", false},
        {"1234567890123X5", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::checkUserIdCard(c.text), c.ok) << c.text;
}

TEST(QNColorTest, Palette) {
    EXPECT_EQ(QNColor::themeColor(), ui::Color::rgb(236, 105, 65));
    EXPECT_EQ(QNColor::buttonColor(), QNColor::themeColor());
    // The current page's colour is given in unit components; the other page colour is plain white.
    EXPECT_EQ(QNColor::pageControlWetherCurrentPageColor(true), (ui::Color{1.0, 0.5, 0.0, 1.0}));
    EXPECT_EQ(QNColor::pageControlWetherCurrentPageColor(false), ui::Color::white());
    EXPECT_EQ(QNColor::deepOrangeColor(), ui::Color::rgb(228, 82, 50));
}
