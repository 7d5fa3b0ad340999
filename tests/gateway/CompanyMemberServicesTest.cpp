/*
 * Exercises the company member list, add-or-change and removal services on the oauth route as
 * three signed-in members: an administrator, an ordinary member and one of no company. Helpers
 * build parameters as the app's screens send them: page asks for one page of the list, everyone
 * walks the pages until one comes back empty, addition fills the add form and toggle sends a
 * listed row back with a new level. Tests that change members read the whole list again
 * afterwards, so a refused request is shown to have changed nothing. The step-down test restarts
 * the server halfway to begin its second case from the seeded state.
 */
#include <set>

#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

// The demo company CO1001 has 23 members; 13800000000 (M1001) and M1003 administer it,
// 13900000002 (M1002) is an ordinary member, 13600000003 belongs to no company.
class CompanyMemberServicesTest : public GatewayTest {
protected:
    // The assertion treats an empty token as a failed sign-in and stops the test before any
    // service call uses it.
    void SetUp() override {
        GatewayTest::SetUp();
        admin = signIn("13800000000");
        ordinary = signIn("13900000002");
        loner = signIn("13600000003");
        ASSERT_FALSE(admin.empty() || ordinary.empty() || loner.empty());
    }

    // Takes params by value, so the token lands in a copy and the caller's object stays as it was.
    static json withToken(json params, const std::string& token) {
        params["oauth_token"] = token;
        return params;
    }
    // The first page as the list's reload asks for it, or a further page as its load-more does.
    json page(const std::string& token, std::int64_t userId, int number = 1) {
        json params = {{"user_id", std::to_string(userId)}};
        // Page 1 sends no paging keys at all, so the first page also checks the server's own
        // defaults; for number 3 the request carries current_page "3" and page_size "10".
        if (number > 1) {
            params["current_page"] = std::to_string(number);
            params["page_size"] = "10";
        }
        return oauth("QN_APP_MEMBER_INFO", withToken(params, token), token);
    }
    // Every member of the caller's company, page by page.
    std::vector<json> everyone(const std::string& token, std::int64_t userId) {
        std::vector<json> rows;
        // Stops at the first page whose members are missing or empty, and after nine pages at
        // most, which is 90 rows at ten a page; the 23 or 24 members here take three pages.
        for (int number = 1; number < 10; ++number) {
            json answer = page(token, userId, number);
            // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
            // returning void.
            EXPECT_EQ(answer["status"], "Y") << answer.dump();
            const json& members = answer["results"]["members"];
            if (!members.is_array() || members.empty()) break;
            for (const json& row : members) rows.push_back(row);
        }
        return rows;
    }
    // Returns a pointer into rows, or nullptr when no row has the id; the removal test relies on
    // the nullptr to show a member is gone.
    static const json* find(const std::vector<json>& rows, const std::string& memberId) {
        for (const json& row : rows) {
            if (row["member_id"] == memberId) return &row;
        }
        return nullptr;
    }
    // The add form's ten keys.
    json addition(const std::string& phone) const {
        // An empty member_id asks for a new member; the refusal cases that set member_id to an
        // unknown id answer 2001, so a set id names an existing member to change.
        return {{"user_id", "10001"},
                {"oauth_token", admin},
                {"member_name", "新同事"},
                {"phone", phone},
                {"member_level", "0"},
                {"email", "new.colleague@xinghe.example"},
                {"identity_card_no", "110101199505053214"},
                {"identity_card_type", "ID_CARD"},
                {"member_id", ""},
                {"version", "2.1"}};
    }
    // The list's administrator toggle: the row's own values passed on unchanged, nulls included.
    json toggle(const json& row, const std::string& level) const {
        // Each of the six keys is copied from the listed row as it stands, so a null in the row
        // goes out as JSON null; only member_level is replaced.
        json params = {{"user_id", "10001"}, {"oauth_token", admin}, {"version", "2.1"}};
        for (const char* key : {"member_name", "phone", "member_id", "identity_card_no",
                                "identity_card_type", "email"}) {
            params[key] = row[key];
        }
        params["member_level"] = level;
        return params;
    }

    std::string admin;
    std::string ordinary;
    std::string loner;
};

TEST_F(CompanyMemberServicesTest, PagesOfTenWithTheCallersOwnRowFirst) {
    json first = page(admin, 10001);
    ASSERT_EQ(first["status"], "Y");
    const json& rows = first["results"]["members"];
    // The caller's own row M1001 opens the first page, and pages of 10, 10 and 3 make the 23
    // members; page 4 is an empty array, not an error.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0]["member_id"], "M1001");
    EXPECT_EQ(rows[0]["is_myself"], "Y");
    EXPECT_EQ(rows[0]["member_level"], "1");
    EXPECT_EQ(page(admin, 10001, 2)["results"]["members"].size(), 10u);
    EXPECT_EQ(page(admin, 10001, 3)["results"]["members"].size(), 3u);
    EXPECT_EQ(page(admin, 10001, 4)["results"]["members"], json::array());

    std::vector<json> all = everyone(admin, 10001);
    std::set<std::string> ids;
    int myself = 0;
    for (const json& row : all) {
        ids.insert(row["member_id"].get<std::string>());
        if (row["is_myself"] == "Y") ++myself;
        for (const char* key :
             {"member_name", "phone", "email", "identity_card_no", "identity_card_type"}) {
            // Optional values are either strings or null, never missing keys or other types, and
            // member_level is always the text "0" or "1".
            EXPECT_TRUE(row[key].is_string() || row[key].is_null()) << key << row.dump();
        }
        EXPECT_TRUE(row["member_level"] == "0" || row["member_level"] == "1");
    }
    // 23 distinct ids over all pages means no row repeats across a page boundary, and exactly one
    // row is marked as the caller.
    EXPECT_EQ(ids.size(), 23u);
    EXPECT_EQ(myself, 1);
    // The rows the cards must show without values.
    EXPECT_TRUE((*find(all, "M1006"))["email"].is_null());
    EXPECT_TRUE((*find(all, "M1009"))["phone"].is_null());
    EXPECT_TRUE((*find(all, "M1012"))["identity_card_no"].is_null());
    EXPECT_TRUE((*find(all, "M1018"))["member_name"].is_null());
    EXPECT_EQ((*find(all, "M1003"))["member_level"], "1");
}

TEST_F(CompanyMemberServicesTest, OrdinaryMembersSeeTheirLevelAndNoOtherIdentityNumbers) {
    // The ordinary member's own row comes first with its identity number, while another member's
    // identity number is null and their phone is still shown.
    std::vector<json> all = everyone(ordinary, 10002);
    ASSERT_EQ(all.size(), 23u);
    EXPECT_EQ(all[0]["member_id"], "M1002");
    EXPECT_EQ(all[0]["is_myself"], "Y");
    EXPECT_EQ(all[0]["member_level"], "0");
    EXPECT_EQ(all[0]["identity_card_no"], "E12345678");
    EXPECT_TRUE((*find(all, "M1001"))["identity_card_no"].is_null());
    EXPECT_EQ((*find(all, "M1001"))["is_myself"], "N");
    EXPECT_EQ((*find(all, "M1001"))["phone"], "13800000000");
}

TEST_F(CompanyMemberServicesTest, MemberWithoutACompanyGetsAnEmptyList) {
    json answer = page(loner, 10003);
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_EQ(answer["results"]["members"], json::array());
}

TEST_F(CompanyMemberServicesTest, AddedMemberIsListedChangedAndRemoved) {
    json added = oauth("QN_APP_MEMBER_ADD_CHANGE", addition("13912345678"), admin);
    ASSERT_EQ(added["status"], "Y") << added.dump();
    // The addition answers with a text result, and the new member is the last row, the 24th, at
    // level 0.
    EXPECT_TRUE(added["results"].is_string());
    std::vector<json> all = everyone(admin, 10001);
    ASSERT_EQ(all.size(), 24u);
    const json row = all.back();
    EXPECT_EQ(row["member_name"], "新同事");
    EXPECT_EQ(row["phone"], "13912345678");
    EXPECT_EQ(row["member_level"], "0");
    EXPECT_EQ(row["is_myself"], "N");
    EXPECT_EQ(row["identity_card_type"], "ID_CARD");

    // Raising to "1" and lowering to "0" from the same row values checks the level change both
    // ways.
    ASSERT_EQ(oauth("QN_APP_MEMBER_ADD_CHANGE", toggle(row, "1"), admin)["status"], "Y");
    EXPECT_EQ((*find(everyone(admin, 10001), row["member_id"]))["member_level"], "1");
    ASSERT_EQ(oauth("QN_APP_MEMBER_ADD_CHANGE", toggle(row, "0"), admin)["status"], "Y");
    EXPECT_EQ((*find(everyone(admin, 10001), row["member_id"]))["member_level"], "0");

    json removal = {{"user_id", "10001"}, {"oauth_token", admin}, {"member_id", row["member_id"]}};
    json removed = oauth("QN_APP_MEMBER_REMOVE", removal, admin);
    ASSERT_EQ(removed["status"], "Y");
    EXPECT_TRUE(removed["results"].is_string());
    // The removed id is gone from the admin's list, the other member's list is back at 23, and a
    // second removal of the same id answers 2001 like an unknown member.
    EXPECT_EQ(find(everyone(admin, 10001), row["member_id"]), nullptr);
    EXPECT_EQ(everyone(ordinary, 10002).size(), 23u);
    EXPECT_EQ(oauth("QN_APP_MEMBER_REMOVE", removal, admin)["errorCode"], "2001");
}

TEST_F(CompanyMemberServicesTest, ToggleWithNullValuesKeepsThemAndChangesOnlyTheLevel) {
    std::vector<json> before = everyone(admin, 10001);
    for (const char* id : {"M1006", "M1009", "M1015", "M1018"}) {
        // Three of these rows carry a null, as the first test shows (no e-mail, no phone, no
        // name), and the toggle sends each null back.
        json answer = oauth("QN_APP_MEMBER_ADD_CHANGE", toggle(*find(before, id), "1"), admin);
        EXPECT_EQ(answer["status"], "Y") << id << answer.dump();
    }
    std::vector<json> after = everyone(admin, 10001);
    for (const char* id : {"M1006", "M1009", "M1015", "M1018"}) {
        json expected = *find(before, id);
        expected["member_level"] = "1";
        // The whole row is compared with only the level raised, so the nulls sent back stay null
        // and no other value moves.
        EXPECT_EQ(*find(after, id), expected) << id;
    }
}

TEST_F(CompanyMemberServicesTest, AdministratorsRefusals) {
    struct Case {
        const char* name;
        json params;
        const char* service;
        const char* errorCode;
    };
    // Starts from the accepted form and applies one change, so each case differs from a valid
    // addition by a single key.
    auto add = [this](const std::function<void(json&)>& change) {
        json p = addition("13912345678");
        change(p);
        return p;
    };
    auto remove = [this](const char* memberId) {
        return json{{"user_id", "10001"}, {"oauth_token", admin}, {"member_id", memberId}};
    };
    const char* change = "QN_APP_MEMBER_ADD_CHANGE";
    // Codes as the cases show them: 1005 for missing or malformed values, including a null e-mail
    // on an addition though the toggle accepts nulls; 1004 for a phone already held in this or
    // another company; 1001 for another user_id; 2001 for a member not in the caller's company;
    // 3001 for removing oneself.
    const Case cases[] = {
        {"blank name", add([](json& p) { p["member_name"] = "  "; }), change, "1005"},
        {"no name", add([](json& p) { p.erase("member_name"); }), change, "1005"},
        {"short phone", add([](json& p) { p["phone"] = "1391234567"; }), change, "1005"},
        {"e-mail without domain", add([](json& p) { p["email"] = "new@colleague"; }), change,
         "1005"},
        {"null e-mail on an addition", add([](json& p) { p["email"] = nullptr; }), change, "1005"},
        {"unknown card type", add([](json& p) { p["identity_card_type"] = "LICENCE"; }), change,
         "1005"},
        {"level 2", add([](json& p) { p["member_level"] = "2"; }), change, "1005"},
        {"level a number", add([](json& p) { p["member_level"] = 1; }), change, "1005"},
        {"phone of a colleague", add([](json& p) { p["phone"] = "13911110004"; }), change, "1004"},
        {"phone of another company's member", add([](json& p) { p["phone"] = "13922220001"; }),
         change, "1004"},
        {"someone else's user id", add([](json& p) { p["user_id"] = "10002"; }), change, "1001"},
        {"change of another company's member", add([](json& p) { p["member_id"] = "M2002"; }),
         change, "2001"},
        {"change of nobody", add([](json& p) { p["member_id"] = "M9999"; }), change, "2001"},
        {"removal of another company's member", remove("M2002"), "QN_APP_MEMBER_REMOVE", "2001"},
        {"removal of nobody", remove("M9999"), "QN_APP_MEMBER_REMOVE", "2001"},
        {"removal of oneself", remove("M1001"), "QN_APP_MEMBER_REMOVE", "3001"},
        {"removal without member id", json{{"user_id", "10001"}, {"oauth_token", admin}},
         "QN_APP_MEMBER_REMOVE", "1005"},
    };
    for (const Case& c : cases) {
        json answer = oauth(c.service, c.params, admin);
        EXPECT_EQ(answer["status"], "N") << c.name;
        EXPECT_EQ(answer["errorCode"], c.errorCode) << c.name;
    }
    // None of the refused requests added a member; the list still has 23.
    EXPECT_EQ(everyone(admin, 10001).size(), 23u);
}

TEST_F(CompanyMemberServicesTest, OrdinaryMemberMayChangeNothing) {
    std::vector<json> before = everyone(ordinary, 10002);
    json add = addition("13912345678");
    add["user_id"] = "10002";
    add["oauth_token"] = ordinary;
    json raise = add;
    raise["member_id"] = "M1002";
    raise["member_level"] = "1";
    json removal = {{"user_id", "10002"}, {"oauth_token", ordinary}, {"member_id", "M1004"}};
    // The three requests an ordinary member might send, raising their own level among them, each
    // refused with 3001; a member of no company gets the same code.
    for (const auto& [service, params] :
         {std::pair{"QN_APP_MEMBER_ADD_CHANGE", add}, std::pair{"QN_APP_MEMBER_ADD_CHANGE", raise},
          std::pair{"QN_APP_MEMBER_REMOVE", removal}}) {
        json answer = oauth(service, params, ordinary);
        EXPECT_EQ(answer["errorCode"], "3001") << service << params.dump();
    }
    json loners = addition("13912345678");
    loners["user_id"] = "10003";
    loners["oauth_token"] = loner;
    EXPECT_EQ(oauth("QN_APP_MEMBER_ADD_CHANGE", loners, loner)["errorCode"], "3001");
    // Row-by-row equality with the list read before shows no value changed.
    EXPECT_EQ(everyone(ordinary, 10002), before);
}

TEST_F(CompanyMemberServicesTest, AdministratorMayStepDownOnlyWhileAnotherRemains) {
    // The toggle needs only the row values, so the rows read here still serve after the restart.
    std::vector<json> all = everyone(admin, 10001);
    // With M1003 still an administrator the caller may step down, and is then refused.
    ASSERT_EQ(oauth("QN_APP_MEMBER_ADD_CHANGE", toggle(*find(all, "M1001"), "0"), admin)["status"],
              "Y");
    // Once stepped down, the caller's own row shows level 0 and the caller loses the right to add.
    EXPECT_EQ(page(admin, 10001)["results"]["members"][0]["member_level"], "0");
    EXPECT_EQ(oauth("QN_APP_MEMBER_ADD_CHANGE", addition("13912345678"), admin)["errorCode"],
              "3001");

    // A fresh start: M1003 steps down first, then the caller is the last administrator.
    startServer();
    // Signs in again on the restarted server before calling it.
    admin = signIn("13800000000");
    ASSERT_EQ(oauth("QN_APP_MEMBER_ADD_CHANGE", toggle(*find(all, "M1003"), "0"), admin)["status"],
              "Y");
    // With M1003 stepped down the caller is the last administrator, so the step-down is refused
    // with 3001 and the level stays 1.
    EXPECT_EQ(
        oauth("QN_APP_MEMBER_ADD_CHANGE", toggle(*find(all, "M1001"), "0"), admin)["errorCode"],
        "3001");
    EXPECT_EQ(page(admin, 10001)["results"]["members"][0]["member_level"], "1");
}

TEST_F(CompanyMemberServicesTest, AddingAnAppMemberWithoutACompanyLetsThemJoinIt) {
    // Adding by the phone of an app user of no company links that user: their user info now shows
    // CO1001, and their list has 24 rows with their own first.
    ASSERT_EQ(oauth("QN_APP_MEMBER_ADD_CHANGE", addition("13600000003"), admin)["status"], "Y");
    EXPECT_EQ(oauth("QN_APP_USER_INFO", json::object(), loner)["results"]["company_id"], "CO1001");
    std::vector<json> theirs = everyone(loner, 10003);
    ASSERT_EQ(theirs.size(), 24u);
    EXPECT_EQ(theirs[0]["is_myself"], "Y");
    EXPECT_EQ(theirs[0]["phone"], "13600000003");

    json removal = {
        {"user_id", "10001"}, {"oauth_token", admin}, {"member_id", theirs[0]["member_id"]}};
    // Removal unlinks the user again: company_id becomes null and their list is empty.
    ASSERT_EQ(oauth("QN_APP_MEMBER_REMOVE", removal, admin)["status"], "Y");
    EXPECT_TRUE(
        oauth("QN_APP_USER_INFO", json::object(), loner)["results"]["company_id"].is_null());
    EXPECT_EQ(page(loner, 10003)["results"]["members"], json::array());
}

TEST_F(CompanyMemberServicesTest, MalformedPagingAnswers1005) {
    // Each set is refused with 1005: page 0 or negative, a page that is not a number, a page size
    // of 1000, and 2.5 sent as a number rather than text.
    for (const json& paging : {json{{"current_page", "0"}, {"page_size", "10"}},
                               json{{"current_page", "two"}, {"page_size", "10"}},
                               json{{"current_page", "-1"}, {"page_size", "10"}},
                               json{{"current_page", "2"}, {"page_size", "1000"}},
                               json{{"current_page", 2.5}, {"page_size", "10"}}}) {
        json params = paging;
        params["user_id"] = "10001";
        EXPECT_EQ(oauth("QN_APP_MEMBER_INFO", params, admin)["errorCode"], "1005") << paging;
    }
    // A user_id other than the token's member answers 1001.
    EXPECT_EQ(oauth("QN_APP_MEMBER_INFO", {{"user_id", "10002"}}, admin)["errorCode"], "1001");
}

}  // namespace
}  // namespace gateway::testing
