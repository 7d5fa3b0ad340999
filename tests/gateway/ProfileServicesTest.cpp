/*
 * Tests the gateway's profile services through the fixture's `oauth`, `open` and `get` helpers,
 * using a token that `SetUp` obtains before every test. Most tests build the nine-key parameters
 * with `profile`, change a field or two, and post them. They then call `info` to read the stored
 * record back, so a test checks both the answer and what was kept. Other tests cover portrait
 * upload, where a base64 JPEG is wrapped in CR LF lines and the served path is fetched back, as
 * well as password change, suggestions and the about page.
 */
#include "Crypto.h"
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class ProfileServicesTest : public GatewayTest {
protected:
    // Signs in before each test. `ASSERT_FALSE` ends the test at once when no token came, since
    // every `oauth` call below sends that token.
    void SetUp() override {
        GatewayTest::SetUp();
        token = signIn();
        ASSERT_FALSE(token.empty());
    }
    // The nine keys the profile screen sends.
    json profile(const json& userId) const {
        return {{"user_name", "新昵称"},
                {"phone", "13800000000"},
                {"verify_code", ""},
                {"lang", "zh"},
                {"identity_card_type", "PASSPORT"},
                {"identity_card_number", "E7654321"},
                {"email", "new@quorin.example"},
                {"user_id", userId},
                {"version", "2.1"}};
    }
    // Each call makes a fresh request, so a test sees the record as stored after its last change.
    json info() { return oauth("QN_APP_USER_INFO", json::object(), token)["results"]; }
    std::string token;
};

TEST_F(ProfileServicesTest, ProfileChangeTakesUserIdAsNumberOrText) {
    // The same profile is sent twice, first with a numeric `user_id` and then with a text one, and
    // both must be accepted with a text result.
    for (const json& userId : {json(10001), json("10001")}) {
        json answer = oauth("QN_APP_USERINFO_CHANGE", profile(userId), token);
        ASSERT_EQ(answer["status"], "Y") << userId;
        EXPECT_TRUE(answer["results"].is_string());
    }
    json record = info();
    EXPECT_EQ(record["user_name"], "新昵称");
    EXPECT_EQ(record["identity_card_type"], "PASSPORT");
    EXPECT_EQ(record["identity_card_number"], "E7654321");
    EXPECT_EQ(record["email"], "new@quorin.example");
    EXPECT_EQ(record["phone"], "13800000000");
}

// An empty card type is stored as `ID_CARD`, and the nickname's surrounding spaces are trimmed
// before it is stored.
TEST_F(ProfileServicesTest, EmptyCardTypeMeansIdCardAndTrimmingApplies) {
    json params = profile(10001);
    params["identity_card_type"] = "";
    params["user_name"] = "  小明  ";
    ASSERT_EQ(oauth("QN_APP_USERINFO_CHANGE", params, token)["status"], "Y");
    EXPECT_EQ(info()["identity_card_type"], "ID_CARD");
    EXPECT_EQ(info()["user_name"], "小明");
}

TEST_F(ProfileServicesTest, ProfileChangeRefusals) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        const char* errorCode;
    };
    const Case cases[] = {
        {"blank nickname", [](json& p) { p["user_name"] = "   "; }, "1005"},
        {"unknown card type", [](json& p) { p["identity_card_type"] = "DRIVING_LICENCE"; }, "1005"},
        {"someone else's record", [](json& p) { p["user_id"] = 10002; }, "1001"},
        {"user id not digits", [](json& p) { p["user_id"] = "abc"; }, "1005"},
        {"missing phone", [](json& p) { p.erase("phone"); }, "1005"},
        {"another member's phone", [](json& p) { p["phone"] = "13900000002"; }, "1004"},
        {"new phone without a code", [](json& p) { p["phone"] = "13700000000"; }, "1003"},
        {"new phone not a number", [](json& p) { p["phone"] = "1370000000x"; }, "1005"},
    };
    // Each case starts again from a valid profile, so only its one change can cause the refusal,
    // and the expected code is checked.
    for (const Case& c : cases) {
        json params = profile(10001);
        c.change(params);
        json answer = oauth("QN_APP_USERINFO_CHANGE", params, token);
        EXPECT_EQ(answer["status"], "N") << c.name;
        EXPECT_EQ(answer["errorCode"], c.errorCode) << c.name;
    }
    // The nickname still equals the member's starting one, so none of the refused requests wrote
    // anything.
    EXPECT_EQ(info()["user_name"], "演示会员");
}

TEST_F(ProfileServicesTest, PhoneChangeWithCodeMovesTheSignIn) {
    // A code is requested for the new number through the open route first. Only after that does
    // the change with `verify_code` succeed.
    open("QN_APP_GET_CODE", {{"account", "13700000000"}});
    json params = profile("10001");
    params["phone"] = "13700000000";
    params["verify_code"] = "123456";
    json answer = oauth("QN_APP_USERINFO_CHANGE", params, token);
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_TRUE(answer["results"].is_string());
    EXPECT_EQ(info()["phone"], "13700000000");
    // The sign-in moves with the phone: the new number signs in and the old one no longer does.
    EXPECT_FALSE(signIn("13700000000").empty());
    EXPECT_TRUE(signIn("13800000000").empty());
}

TEST_F(ProfileServicesTest, PortraitUploadGivesANewServedPathEachTime) {
    std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(300, 'j');
    // Base64 with CR LF every 64 characters, as the app sends it.
    std::string plain = crypto::base64Encode(jpeg);
    std::string encoded;
    // Wraps `plain` into 64-character lines, with `at > 0` keeping a break off the front. For
    // example, 304 bytes encode to 408 characters, which gives 7 lines joined by 6 CR LF pairs.
    for (std::size_t at = 0; at < plain.size(); at += 64) {
        if (at > 0) encoded += "\r\n";
        encoded += plain.substr(at, 64);
    }
    json params = {{"img_binary", encoded}, {"user_id", 10001}};
    ASSERT_EQ(oauth("QN_APP_USERINFO_ICON", params, token)["status"], "Y");
    std::string first = info()["personal_img"];
    ASSERT_EQ(oauth("QN_APP_USERINFO_ICON", params, token)["status"], "Y");
    std::string second = info()["personal_img"];
    // Two uploads of the same bytes must give different paths.
    EXPECT_NE(first, second);

    auto picture = get(second);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(picture->body, jpeg);
    // The second path serves exactly the uploaded bytes as `image/jpeg`, while the first path no
    // longer serves anything.
    EXPECT_EQ(get(first)->status, 404);
}

TEST_F(ProfileServicesTest, PortraitRefusesWhatIsNoPicture) {
    // The three inputs are text that is not base64, valid base64 whose bytes are no picture, and
    // an empty string; all must be refused alike.
    for (const char* encoded : {"not base64!", "aGVsbG8gd29ybGQ=", ""}) {
        json answer =
            oauth("QN_APP_USERINFO_ICON", {{"img_binary", encoded}, {"user_id", 10001}}, token);
        EXPECT_EQ(answer["errorCode"], "1005") << encoded;
    }
}

TEST_F(ProfileServicesTest, PasswordChangeEndsSessionsAndTakesTheNewPassword) {
    // Both passwords are sent as `sha1Base64` of the plain text, and the old one must match the
    // member's current password.
    json params = {{"user_id", "10001"},
                   {"old_psw", crypto::sha1Base64("demo1234")},
                   {"new_psw", crypto::sha1Base64("better2026")}};
    json answer = oauth("QN_APP_PWD_CHANGE", params, token);
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_TRUE(answer["results"].is_string());
    // After a successful change, the token from `SetUp` is no longer accepted, and the new
    // password signs in.
    EXPECT_EQ(oauth("QN_APP_USER_INFO", json::object(), token)["errorCode"], "1001");
    EXPECT_FALSE(signIn("13800000000", "better2026").empty());
}

TEST_F(ProfileServicesTest, PasswordChangeRefusals) {
    // The three refusals are a wrong old password, another member's id with the right old
    // password, and a new password sent unhashed.
    json wrongOld = {{"user_id", "10001"},
                     {"old_psw", crypto::sha1Base64("")},
                     {"new_psw", crypto::sha1Base64("better2026")}};
    EXPECT_EQ(oauth("QN_APP_PWD_CHANGE", wrongOld, token)["errorCode"], "1002");
    json otherMember = wrongOld;
    otherMember["user_id"] = "10002";
    otherMember["old_psw"] = crypto::sha1Base64("demo1234");
    EXPECT_EQ(oauth("QN_APP_PWD_CHANGE", otherMember, token)["errorCode"], "1001");
    json plainNew = {
        {"user_id", 10001}, {"old_psw", crypto::sha1Base64("demo1234")}, {"new_psw", "better2026"}};
    EXPECT_EQ(oauth("QN_APP_PWD_CHANGE", plainNew, token)["errorCode"], "1005");
    // The token still works afterwards, so a refused change does not end the session.
    EXPECT_EQ(oauth("QN_APP_USER_INFO", json::object(), token)["status"], "Y");
}

TEST_F(ProfileServicesTest, SuggestionIsThankedAndBlankOnesRefused) {
    // The token is also carried in the body alongside `member_id`. Content made only of blanks and
    // a newline is refused.
    json params = {{"member_id", 10001},
                   {"oauth_token", token},
                   {"suggest_content", "希望增加储物柜"},
                   {"time", "2026-03-10 14:40:00"}};
    json answer = oauth("QN_APP_SUGGEST", params, token);
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_TRUE(answer["results"].is_string());
    params["suggest_content"] = " \n ";
    EXPECT_EQ(oauth("QN_APP_SUGGEST", params, token)["errorCode"], "1005");
}

TEST_F(ProfileServicesTest, AboutPageAddressIsServed) {
    // The about address comes from the open route without a token, and it must be a path the same
    // server serves as UTF-8 HTML.
    json answer = open("QN_APP_ABOUT_QN");
    ASSERT_EQ(answer["status"], "Y");
    std::string path = answer["results"]["about_url"];
    auto page = get(path);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("Quorin"), std::string::npos);
}

}  // namespace
}  // namespace gateway::testing
