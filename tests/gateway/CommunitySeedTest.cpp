/*
 * Checks the seed parser's community section and the helper that builds the public address from a
 * Host header. Each seed case starts from the shipped seed document, spoils one value with a small
 * lambda, parses the copy and expects the error text to name the JSON path of that key. Another
 * test drops the whole section and looks at the rows parseSeed still builds. The address test
 * feeds header values to publicAddress and expects either an http address built from the header or
 * the fallback.
 */
#include <fstream>

#include "GatewayTestFixture.h"
#include "PublicAddress.h"
#include "Seed.h"

namespace gateway::testing {
namespace {

// The third argument false makes parse return a discarded value instead of throwing on a missing
// or malformed file, so the first test's is_object assertion is what stops it.
nlohmann::json shippedDocument() {
    return nlohmann::json::parse(std::ifstream(GatewayConfig::withShippedData().seedFile), nullptr,
                                 false);
}

TEST(CommunitySeedTest, ErrorsNameTheKeyAtFault) {
    nlohmann::json document = shippedDocument();
    ASSERT_TRUE(document.is_object());
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"roster row of an unknown company",
         [](auto& d) { d["community"]["company_members"][0]["company_id"] = "CO9"; },
         "community.company_members[0].company_id"},
        {"roster row of a member of another company",
         [](auto& d) { d["community"]["company_members"][23]["user_id"] = 10001; },
         "community.company_members[23].user_id"},
        {"member id twice",
         [](auto& d) { d["community"]["company_members"][1]["member_id"] = "M1001"; },
         "community.company_members[1].member_id: used twice"},
        {"level as a number",
         [](auto& d) { d["community"]["company_members"][0]["member_level"] = 1; },
         "community.company_members[0].member_level"},
        {"stay at no site", [](auto& d) { d["community"]["stays"][0]["project_id"] = "P0"; },
         "community.stays[0].project_id"},
        {"stay ending before it begins",
         [](auto& d) { d["community"]["stays"][0]["end_offset_days"] = -100; },
         "community.stays[0].end_offset_days"},
        {"door twice", [](auto& d) { d["community"]["doors"][1]["door_id"] = "D01"; },
         "community.doors[1].door_id"},
        {"notice of nobody", [](auto& d) { d["community"]["notices"][0]["user_id"] = 1; },
         "community.notices[0].user_id"},
        {"time of day 25:00", [](auto& d) { d["community"]["notices"][0]["time"] = "25:00"; },
         "community.notices[0].time"},
        {"event coordinate",
         [](auto& d) { d["community"]["events"][0]["local_coordinate"] = "116.48,39.99"; },
         "community.events[0].local_coordinate"},
        {"event fuller than its places", [](auto& d) { d["community"]["events"][1]["places"] = 5; },
         "community.events[1].places"},
        {"picture not a server path",
         [](auto& d) { d["community"]["events"][0]["activty_img_path"] = "a.png"; },
         "community.events[0].activty_img_path"},
        {"hot word a number", [](auto& d) { d["community"]["hot_words"][0] = 3; },
         "community.hot_words[0]"},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so one change never carries into the next case and each
        // error comes from a single broken key.
        nlohmann::json spoiled = document;
        c.spoil(spoiled);
        auto seed = parseSeed(spoiled);
        ASSERT_FALSE(seed.ok()) << c.name;
        // A substring match, so the message may hold more text around the path, such as the ":
        // used twice" the duplicate id case asks for.
        EXPECT_NE(seed.error().find(c.expected), std::string::npos)
            << c.name << ": " << seed.error();
    }
}

TEST(CommunitySeedTest, WithoutTheSectionEveryCompanyMemberStillHasARow) {
    nlohmann::json document = shippedDocument();
    document.erase("community");
    auto seed = parseSeed(document);
    ASSERT_TRUE(seed.ok()) << seed.error();
    Community& community = seed.value().community;
    EXPECT_TRUE(community.notices.empty());
    // Even with the section gone, the parser gives exactly two rows, each tied to a user, all of
    // company CO1001 and none an administrator.
    ASSERT_EQ(community.companyMembers.size(), 2u);
    for (const CompanyMember& row : community.companyMembers) {
        EXPECT_TRUE(row.userId.has_value());
        EXPECT_EQ(row.companyId, "CO1001");
        EXPECT_FALSE(row.administrator);
    }
}

TEST(PublicAddressTest, OnlyPlainHostsComeFromTheHostHeader) {
    const std::string fallback = "http://127.0.0.1:8080";
    // Each pair is a header and the address expected: a host, a bracketed IPv6 literal and one
    // port pass, while an empty header, a path, a space, two colons, a six-digit port, quotes and
    // markup, user info and a 300-character host all give the fallback.
    const std::pair<std::string, std::string> cases[] = {
        {"127.0.0.1:43211", "http://127.0.0.1:43211"},
        {"localhost:8080", "http://localhost:8080"},
        {"gateway.example", "http://gateway.example"},
        {"[::1]:8080", "http://[::1]:8080"},
        {"", fallback},
        {"evil.example/path", fallback},
        {"a b", fallback},
        {"host:80:80", fallback},
        {"host:123456", fallback},
        {"\"><script>", fallback},
        {"user@host", fallback},
        {std::string(300, 'a'), fallback},
    };
    for (const auto& [header, expected] : cases) {
        EXPECT_EQ(publicAddress(header, fallback), expected) << header;
    }
}

}  // namespace
}  // namespace gateway::testing
