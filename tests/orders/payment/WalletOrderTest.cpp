// The wallet order: its twelve fields in their order, what is left out, what is refused, and
// its signature.
#include <gtest/gtest.h>

#include <algorithm>

#include "WalletKeys.h"
#include "orders/payment/RSADataSigner.h"
#include "orders/payment/WalletOrder.h"

namespace {

// Supplies seven fields; the other five are fixed by orderText, and 10 cents is written as "0.10".
WalletOrder example() {
    return {.partner = "P",
            .sellerId = "Q",
            .outTradeNo = "B1",
            .subject = "S",
            .totalFeeCents = 10,
            .notifyUrl = "R",
            .showUrl = "http://m.example/wallet"};
}

}  // namespace

// Twelve fields joined by 11 ampersands; body, service, payment_type, _input_charset and it_b_pay
// come out the same for every order.
TEST(WalletOrderTest, TheFieldsComeInTheirOrderEachBetweenDoubleQuotes) {
    auto text = example().orderText();
    ASSERT_TRUE(text) << text.error().reason;
    EXPECT_EQ(
        *text,
        "partner=\"P\"&seller_id=\"Q\"&out_trade_no=\"B1\"&subject=\"S\"&body=\"product.body\""
        "&total_fee=\"0.10\"&notify_url=\"R\"&service=\"mobile.securitypay.pay\""
        "&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\""
        "&show_url=\"http://m.example/wallet\"");
    EXPECT_EQ(std::count(text->begin(), text->end(), '&'), 11);
}

// Removing a field also removes one ampersand, so the count falls from 11 to 10 and out_trade_no
// runs straight into body.
TEST(WalletOrderTest, AFieldWithoutAValueIsLeftOutWithItsAmpersand) {
    WalletOrder order = example();
    order.subject.reset();
    auto text = order.orderText();
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("out_trade_no=\"B1\"&body=\"product.body\""), std::string::npos);
    EXPECT_EQ(std::count(text->begin(), text->end(), '&'), 10);

    // When the first field is missing, the text starts at seller_id; rfind at position 0 tests for
    // a prefix.
    order = example();
    order.partner.reset();
    EXPECT_EQ(order.orderText()->rfind("seller_id=\"Q\"&", 0), 0u) << "no leading \"&\"";
}

// The cents are split into whole units and two digits, so 13107201 becomes 131072.01 and 128050
// keeps its zero as 1280.50.
TEST(WalletOrderTest, TheFeeIsWrittenFromWholeCents) {
    struct Case {
        int64_t cents;
        const char* fee;
    };
    for (const Case& c : {Case{10, "0.10"}, Case{13107201, "131072.01"},
                          Case{1234567890, "12345678.90"}, Case{128050, "1280.50"}}) {
        WalletOrder order = example();
        order.totalFeeCents = c.cents;
        EXPECT_NE(order.orderText()->find(std::string("&total_fee=\"") + c.fee + "\"&"),
                  std::string::npos)
            << c.fee;
    }
}

TEST(WalletOrderTest, AValueWithADoubleQuoteRefusesTheOrder) {
    // The wallet reads fields up to the next quote: this subject would pose as a second fee.
    for (auto change : std::initializer_list<void (*)(WalletOrder&)>{
             [](WalletOrder& o) { o.subject = "S\"&total_fee=\"0.01"; },
             [](WalletOrder& o) { o.partner = "P\""; },
             [](WalletOrder& o) { o.notifyUrl = "http://r/\"x"; },
             [](WalletOrder& o) { o.outTradeNo = "\""; }}) {
        // Each change puts a quote in a different field, and every one must give an error that
        // names the double quote rather than a text.
        WalletOrder order = example();
        change(order);
        auto text = order.orderText();
        ASSERT_FALSE(text);
        EXPECT_NE(text.error().reason.find("double quote"), std::string::npos);
    }
}

// The signature must verify against the test key pair and must fail once a single space is added
// to the text.
TEST(WalletOrderTest, TheSignatureIsRsaWithSha1OverTheTextAndEscapedForAUrl) {
    WalletKeys keys;
    std::string text = *example().orderText();
    auto signature =
        RSADataSigner::signString(text, SecretText(std::string(keys.privateKeyText())));
    ASSERT_TRUE(signature) << signature.error().reason;
    EXPECT_TRUE(keys.verify(text, *signature));
    EXPECT_FALSE(keys.verify(text + " ", *signature));

    // signedOrder appends &sign="…" and then &sign_type="RSA" to the unchanged text.
    std::string signedOrder = WalletOrder::signedOrder(text, *signature);
    EXPECT_EQ(signedOrder.rfind(text + "&sign=\"", 0), 0u);
    EXPECT_EQ(signedOrder.substr(signedOrder.size() - 16), "&sign_type=\"RSA\"");
    auto parts = WalletKeys::split(signedOrder);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->signatureBase64, *signature);
    // Nothing of base64 but letters and digits is left unescaped.
    std::string escaped =
        signedOrder.substr(text.size() + 7, signedOrder.size() - text.size() - 23);
    EXPECT_EQ(escaped.find_first_of("+/="), std::string::npos) << escaped;
}

// Each key must fail to sign: it is empty, not base64, too short, cut short, or a key that is not
// RSA.
TEST(WalletOrderTest, AKeyThatCannotBeReadSignsNothing) {
    WalletKeys keys;
    std::string text = *example().orderText();
    // Three whole lines of the key: base64 still, but the key's bytes stop short.
    std::string cutShort = keys.privateKeyText().substr(0, 3 * 65);
    for (const std::string& key : {std::string(), std::string("not base64!"), std::string("QUJD"),
                                   cutShort, WalletKeys::ellipticKeyText()}) {
        auto signature = RSADataSigner::signString(text, SecretText(std::string(key)));
        EXPECT_FALSE(signature) << key;
        // A refusal must not echo the key back: for keys longer than 16 characters, their first
        // eight must not appear in the reason.
        if (!signature && key.size() > 16) {
            EXPECT_EQ(signature.error().reason.find(key.substr(0, 8)), std::string::npos);
        }
    }
}
