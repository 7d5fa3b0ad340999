/*
 * Supplies the CommerceTest helpers that drive orders and payments as a signed-in member. SetUp
 * signs in the default member and call sends every request with that token, while callAs lets a
 * test act as another member. deskOrder and meetingOrder build full order parameters, placeOrder
 * submits them and checks the bill, and orderList, orderInfo and orderStatus read orders back.
 * Payment starts with QN_APP_PAY, whose answer supplies either wallet fields with a signing key or
 * a card tn, and then posts to the simulation endpoints. The free functions build and sign the
 * wallet order text.
 */
#include "CommerceTestSupport.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

#include "Crypto.h"

namespace gateway::testing {

void CommerceTest::SetUp() {
    GatewayTest::SetUp();
    token = signIn();
    ASSERT_FALSE(token.empty());
}

json CommerceTest::call(const std::string& serviceCode, json params) {
    return callAs(token, serviceCode, std::move(params));
}

json CommerceTest::callAs(const std::string& as, const std::string& serviceCode, json params) {
    // The token is sent both as the oauth_token parameter and through oauth's own token argument.
    params["oauth_token"] = as;
    return oauth(serviceCode, params, as);
}

json CommerceTest::deskOrder(const std::string& ids, const std::string& checkin,
                             const std::string& checkout, const std::string& temp) {
    // Every field the quick order takes, filled with one fixed member's details; ids is the
    // comma-separated workbench list, paid as one period covering the whole stay.
    return {{"checkin_date", checkin},
            {"checkout_date", checkout},
            {"temp", temp},
            {"payment_period_number", "1"},
            {"order_category", "HOUSE_OR_STATION"},
            {"workbench_id", ids},
            {"company_contacts", ""},
            {"customer", "演示会员"},
            {"identity_type", "ID_CARD"},
            {"identity_no", "110101199001011237"},
            {"identity_period", "0"},
            {"phone", "13800000000"},
            {"email", "demo@quorin.example"},
            {"invoice", "N"},
            {"invoice_type", ""},
            {"payment_period_type", "ALL"}};
}

json CommerceTest::meetingOrder(const std::string& roomId, const std::string& day,
                                const std::string& start, const std::string& end) {
    // A meeting room reuses the desk fields, with "day start" and "day end" date-times as checkin
    // and checkout, daily temp Y and the meeting category.
    json params = deskOrder(roomId, day + " " + start, day + " " + end, "Y");
    params["order_category"] = "MEETING_ROOM";
    return params;
}

json CommerceTest::placeOrder(const json& params) {
    json answer = call("QN_APP_QUICK_ORDER", params);
    EXPECT_EQ(answer["status"], "Y") << answer.dump();
    const json& bill = answer["results"];
    // A bill must be an object whose bill_id, order_num and bill_amount are all strings.
    EXPECT_TRUE(bill.is_object() && bill["bill_id"].is_string() && bill["order_num"].is_string() &&
                bill["bill_amount"].is_string())
        << answer.dump();
    return bill;
}

json CommerceTest::orderList(const std::string& filter, const std::string& temp,
                             const std::string& category, int page) {
    json params = {{"order_status", filter}, {"temp", temp}, {"order_category", category}};
    // Paging fields are sent only for a positive page, at ten rows a page; zero asks without them.
    if (page > 0) {
        params["page_size"] = "10";
        params["current_page"] = std::to_string(page);
    }
    json answer = call("QN_APP_ORDER_LIST", params);
    EXPECT_EQ(answer["status"], "Y") << answer.dump();
    return answer["results"]["orders"];
}

json CommerceTest::orderInfo(const std::string& headerId) {
    json answer = call("QN_APP_ORDER_INFO", {{"order_header_id", headerId}});
    EXPECT_EQ(answer["status"], "Y") << answer.dump();
    return answer["results"];
}

std::string CommerceTest::orderStatus(const std::string& headerId) {
    // Answers "?" when the order has no order_status.
    return orderInfo(headerId).value("order_status", "?");
}

json CommerceTest::postWallet(const json& body) {
    return parse(post("/simulation/wallet", body.dump()));
}

json CommerceTest::postCard(const json& body) {
    return parse(post("/simulation/card", body.dump()));
}

json CommerceTest::payByWallet(const std::string& billId, const std::string& totalFee,
                               const std::string& outcome) {
    // Asks the gateway for wallet payment data for the bill; its partner_id, seller_id, return_url
    // and rsa_pri_key feed the order text and its signature.
    json info = call("QN_APP_PAY", {{"defaultbank", ""},
                                    {"pay_type", "Alipay"},
                                    {"bill_id", billId},
                                    {"source_system", "APP"}});
    EXPECT_EQ(info["status"], "Y") << info.dump();
    if (info["status"] != "Y") return info;
    // The signed text and the wanted outcome go to the wallet simulation, whose parsed answer is
    // returned.
    std::string order = walletOrderText(info["results"], billId, "Quorin 订工位", totalFee);
    return postWallet({{"order", signedWalletOrder(order, info["results"]["rsa_pri_key"])},
                       {"outcome", outcome}});
}

json CommerceTest::payByCard(const std::string& billId, const std::string& outcome) {
    json info = call("QN_APP_PAY", {{"defaultbank", ""},
                                    {"pay_type", "UnionPay"},
                                    {"bill_id", billId},
                                    {"source_system", "APP"}});
    EXPECT_EQ(info["status"], "Y") << info.dump();
    if (info["status"] != "Y") return info;
    // The card simulation needs only the tn from the pay answer and the wanted outcome.
    return postCard({{"tn", info["results"]["tn"]}, {"outcome", outcome}});
}

std::string CommerceTest::registerAndSignIn(const std::string& phone) {
    // The code request's answer is ignored. Registration sends the password in its SHA-1 Base64
    // form with a fixed identify code, and sign-in then uses the plain password.
    open("QN_APP_GET_CODE", {{"account", phone}});
    json answer = open("QN_APP_USER_REG", {{"phone_num", phone},
                                           {"login_pwd", crypto::sha1Base64("abcd1234")},
                                           {"identify_code", "123456"}});
    EXPECT_EQ(answer["status"], "Y") << answer.dump();
    return signIn(phone, "abcd1234");
}

std::string CommerceTest::userIdOf(const std::string& memberToken) {
    json info = callAs(memberToken, "QN_APP_USER_INFO", json::object());
    const json& id = info["results"]["user_id"];
    // A numeric id is turned into its JSON text, so a string or a number both come back as the
    // same digits.
    return id.is_string() ? id.get<std::string>() : id.dump();
}

std::string walletOrderText(const json& payInfo, const std::string& billId,
                            const std::string& subject, const std::string& totalFee) {
    // Each pair is written as key="value", and pairs are joined by & in this fixed order. Values
    // go in as they are, with no escaping.
    auto quoted = [](const char* key, const std::string& value) {
        return std::string(key) + "=\"" + value + "\"";
    };
    return quoted("partner", payInfo["partner_id"]) + "&" +
           quoted("seller_id", payInfo["seller_id"]) + "&" + quoted("out_trade_no", billId) + "&" +
           quoted("subject", subject) + "&" + quoted("body", "product.body") + "&" +
           quoted("total_fee", totalFee) + "&" + quoted("notify_url", payInfo["return_url"]) + "&" +
           quoted("service", "mobile.securitypay.pay") + "&" + quoted("payment_type", "1") + "&" +
           quoted("_input_charset", "utf-8") + "&" + quoted("it_b_pay", "30m") + "&" +
           quoted("show_url", "m.alipay.com");
}

std::string walletSignature(const std::string& orderText, const std::string& keyText) {
    // keyText is Base64 of a PKCS#8 DER private key; any failure to decode, parse or sign returns
    // an empty string.
    auto der = crypto::base64Decode(keyText);
    if (!der) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(der->data());
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(
        d2i_PKCS8_PRIV_KEY_INFO(nullptr, &bytes, static_cast<long>(der->size())),
        PKCS8_PRIV_KEY_INFO_free);
    if (!info) return {};
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKCS82PKEY(info.get()),
                                                            EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    std::size_t length = 0;
    // The first EVP_DigestSign, given no buffer, only reports the largest signature length, which
    // sizes the buffer for the second call.
    if (!key || !context ||
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length,
                       reinterpret_cast<const unsigned char*>(orderText.data()),
                       orderText.size()) != 1) {
        return {};
    }
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(orderText.data()),
                       orderText.size()) != 1) {
        return {};
    }
    // The second call sets length to the bytes actually written.
    signature.resize(length);
    std::string escaped;
    // The Base64 signature has +, / and = percent-encoded so it can sit inside the quoted sign
    // value of the order text.
    for (char c : crypto::base64Encode(signature)) {
        if (c == '+') {
            escaped += "%2B";
        } else if (c == '/') {
            escaped += "%2F";
        } else if (c == '=') {
            escaped += "%3D";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string signedWalletOrder(const std::string& orderText, const std::string& keyText) {
    // The sign and sign_type pairs follow the signed text, so the signature covers only the order
    // fields; an empty signature still yields both pairs.
    return orderText + "&sign=\"" + walletSignature(orderText, keyText) + "\"&sign_type=\"RSA\"";
}

}  // namespace gateway::testing
