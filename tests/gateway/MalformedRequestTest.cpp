/*
 * Checks that requests the gateway can't use are still answered, and that it keeps serving after
 * them. The cases cover bodies that are not a JSON object with a string service code, unknown
 * services, bodies over the size limit, a GET on a service route, parameters of the wrong kind,
 * and raw bytes. expectEnvelope holds the shape all these refusals share: HTTP 200, a JSON content
 * type, status "N", the expected code and null results.
 */
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

class MalformedRequestTest : public GatewayTest {
protected:
    // Every malformed request still gets HTTP 200 with an envelope: status "N" and the code.
    void expectEnvelope(const httplib::Result& result, const std::string& errorCode,
                        const std::string& what) {
        // The checks below dereference result, so a missing HTTP answer stops the helper here.
        ASSERT_TRUE(result) << what;
        EXPECT_EQ(result->status, 200) << what;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json") << what;
        // With exceptions off, a body that is not JSON parses to a discarded value that is_object
        // rejects, so the check fails instead of throwing.
        json envelope = json::parse(result->body, nullptr, false);
        ASSERT_TRUE(envelope.is_object()) << what;
        EXPECT_EQ(envelope["status"], "N") << what;
        EXPECT_EQ(envelope["errorCode"], errorCode) << what;
        EXPECT_TRUE(envelope["results"].is_null()) << what;
    }
};

TEST_F(MalformedRequestTest, BodiesThatAreNoUsableRequestAnswer9002) {
    struct Case {
        const char* name;
        std::string body;
    };
    // A repeated key answers 9002 wherever it is, so neither copy of a service code wins. Depth is
    // refused too: fifty nested lists inside an object are already too deep.
    const Case cases[] = {
        {"empty body", ""},
        {"not JSON", "service_code=QN_APP_TOP_IMG"},
        {"truncated JSON", R"({"service_code": "QN_APP_TOP_IMG")"},
        {"a list", R"(["QN_APP_TOP_IMG"])"},
        {"a text", R"("QN_APP_TOP_IMG")"},
        {"a number", "42"},
        {"null", "null"},
        {"no service code", R"({"device_type": "PHONE"})"},
        {"service code a number", R"({"service_code": 7})"},
        {"service code null", R"({"service_code": null})"},
        {"empty service code", R"({"service_code": ""})"},
        {"invalid UTF-8", "{\"service_code\": \"QN_APP_TOP_IMG\", \"x\": \"\xff\xfe\"}"},
        {"nested far too deep", std::string(100000, '[') + std::string(100000, ']')},
        {"deep inside an object", R"({"service_code": "QN_APP_TOP_IMG", "x": )" +
                                      std::string(50, '[') + std::string(50, ']') + "}"},
        {"a repeated service code",
         R"({"service_code": "QN_APP_NO_SUCH_THING", "service_code": "QN_APP_TOP_IMG"})"},
        {"a key repeated inside", R"({"service_code": "QN_APP_TOP_IMG", "x": [{"a": 1, "a": 2}]})"},
    };
    // The OAuth route is sent no token, yet it must answer 9002, not 1001, so the body is judged
    // before any token.
    for (const char* route : {kOpenRoute, kOAuthRoute}) {
        for (const Case& c : cases) expectEnvelope(post(route, c.body), "9002", c.name);
    }
}

TEST_F(MalformedRequestTest, UnknownServiceAnswers9001) {
    expectEnvelope(post(kOpenRoute, request("QN_APP_NO_SUCH_THING").dump()), "9001", "unknown");
    // Service codes match case-sensitively: the lower-case form of a known code is unknown.
    expectEnvelope(post(kOpenRoute, request("qn_app_top_img").dump()), "9001", "lower case");
}

TEST_F(MalformedRequestTest, BodiesOverOneMebibyteAnswer9002) {
    // The padding alone is kMaxBodyBytes, so the dumped body is over the limit by the size of the
    // rest of the request.
    json body =
        request("QN_APP_TOP_IMG", {{"padding", std::string(GatewayServer::kMaxBodyBytes, 'x')}});
    expectEnvelope(post(kOpenRoute, body.dump()), "9002", "just over 1 MiB");
    // So large that the HTTP layer refuses to read it: still an envelope.
    expectEnvelope(post(kOpenRoute, std::string(9u << 20, ' ')), "9002", "9 MiB");
    // A body of exactly the limit is read.
    json fits = request("QN_APP_TOP_IMG");
    fits["padding"] = "";
    // Measures the body with empty padding and fills the difference; 'x' needs no JSON escaping,
    // so each adds one byte and the dump comes out at exactly kMaxBodyBytes.
    std::size_t room = GatewayServer::kMaxBodyBytes - fits.dump().size();
    fits["padding"] = std::string(room, 'x');
    ASSERT_EQ(fits.dump().size(), GatewayServer::kMaxBodyBytes);
    EXPECT_EQ(parse(post(kOpenRoute, fits.dump()))["status"], "Y");
}

TEST_F(MalformedRequestTest, GetOnAServiceRouteAnswersAnEnvelope) {
    expectEnvelope(get(kOpenRoute), "9002", "GET open route");
}

TEST_F(MalformedRequestTest, WrongKindsOfValuesAnswer1005) {
    std::string token = signIn();
    struct Case {
        const char* service;
        json params;
        bool member;
    };
    // Each case has one value of the wrong kind or form, such as a number for a text, null, a
    // list, an empty project id, an unpadded date, "yes" for "Y", or a product list that is not
    // JSON. member sends the case on the OAuth route with the demo token.
    const Case cases[] = {
        {"QN_APP_GET_CODE", {{"account", 13800000000LL}}, false},
        {"QN_APP_GET_CODE", json::object(), false},
        {"QN_APP_USER_REG",
         {{"phone_num", "13700000000"}, {"login_pwd", nullptr}, {"identify_code", "123456"}},
         false},
        {"QN_APP_PWD_RESET",
         {{"phone", "13800000000"}, {"new_pwd", 5}, {"identify_code", "123456"}},
         false},
        {"QN_APP_SET_VALUE", {{"dic_kind", json::array({"PRICE_TYPE"})}}, false},
        {"QN_APP_SET_VALUE", json::object(), false},
        {"QN_APP_WHERE_WORK_LIST", {{"city_id", true}}, false},
        {"QN_APP_WHERE_TOGO", {{"project_id", json::object()}}, false},
        {"QN_APP_PRICE_TYPE", {{"project_id", ""}}, false},
        {"QN_APP_BOOKTIME_SCOPE", {{"booktime_type", 1}}, false},
        {"QN_APP_ORDER_GROUP_QRY",
         {{"project_id", "P1101"},
          {"checkin_date", "2026-3-11"},
          {"checkout_date", "2026-03-12"},
          {"temp", "Y"}},
         false},
        {"QN_APP_ORDER_GROUP_QRY",
         {{"project_id", "P1101"},
          {"checkin_date", "2026-03-11"},
          {"checkout_date", "2026-03-12"},
          {"temp", "yes"}},
         false},
        {"QN_APP_PRODUCT_INFO_QRY", {{"product_info", "not json"}}, false},
        {"QN_APP_PRODUCT_INFO_QRY", {{"product_info", json::array({"3F-A01"})}}, false},
        {"QN_APP_PRODUCT_INFO_QRY",
         {{"product_info", json::array({{{"project_id", "P1101"}}})}},
         false},
        {"QN_APP_PROJECT_VISIT", {{"visitor_name", 1}}, false},
        {"QN_APP_USERINFO_CHANGE",
         {{"user_id", 10001}, {"user_name", json::array()}, {"phone", "13800000000"}},
         true},
        {"QN_APP_USERINFO_CHANGE",
         {{"user_id", 10.5}, {"user_name", "x"}, {"phone", "13800000000"}},
         true},
        {"QN_APP_USERINFO_ICON", {{"user_id", 10001}, {"img_binary", 12}}, true},
        {"QN_APP_PWD_CHANGE", {{"user_id", "10001"}, {"old_psw", "x"}}, true},
        {"QN_APP_SUGGEST", {{"member_id", "10001"}, {"suggest_content", nullptr}}, true},
        {"QN_APP_GWL_PRICE_QRY",
         {{"workbench_id", 3},
          {"checkin_date", "2026-03-11"},
          {"checkout_date", "2026-03-12"},
          {"temp", "Y"}},
         true},
    };
    for (const Case& c : cases) {
        json answer = c.member ? oauth(c.service, c.params, token) : open(c.service, c.params);
        EXPECT_EQ(answer["status"], "N") << c.service << " " << c.params.dump();
        EXPECT_EQ(answer["errorCode"], "1005") << c.service << " " << c.params.dump();
    }
}

TEST_F(MalformedRequestTest, ServerKeepsServingAfterEveryKindOfBadRequest) {
    // Deep braces, then three raw bytes with a 10,000-character token; neither answer is checked,
    // only that an ordinary request is served after them.
    post(kOpenRoute, std::string(200000, '{'));
    post(kOAuthRoute, std::string("\x00\x01\x02", 3), {{"oauth_token", std::string(10000, 'z')}});
    EXPECT_EQ(open("QN_APP_TOP_IMG")["status"], "Y");
}

}  // namespace
}  // namespace gateway::testing
