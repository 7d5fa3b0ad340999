/*
 * Checks the commerce seed file. The shipped file must load, and every picture it names must exist
 * under the static folder. parseCommerceSeed must reject spoiled documents with an error naming
 * the faulty key, and GatewayServer::create must reject seeds whose references the main seed
 * cannot satisfy. Each refusal case copies the shipped document, applies one spoiling lambda and
 * looks for the expected text in the error. The last test covers choosing the file with --commerce
 * and starting with a missing file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CommerceSeed.h"
#include "GatewayOptions.h"

namespace gateway {
namespace {

// Parses with exceptions off, so a missing or broken file yields a discarded value that is not an
// object, which fails the is_object check in ErrorsNameTheKeyAtFault.
nlohmann::json shippedDocument() {
    return nlohmann::json::parse(std::ifstream(GatewayConfig::withShippedData().commerceFile),
                                 nullptr, false);
}

TEST(CommerceSeedTest, ShippedFileLoads) {
    auto seed = loadCommerceSeed(GatewayConfig::withShippedData().commerceFile);
    ASSERT_TRUE(seed.ok()) << seed.error();
    EXPECT_FALSE(seed->rooms.empty());
    EXPECT_FALSE(seed->vendors.empty());
    EXPECT_FALSE(seed->orders.empty());
}

TEST(CommerceSeedTest, EveryPictureItNamesIsShipped) {
    auto seed = loadCommerceSeed(GatewayConfig::withShippedData().commerceFile);
    ASSERT_TRUE(seed.ok()) << seed.error();
    std::vector<std::string> paths;
    for (const MeetingRoom& room : seed->rooms) {
        // A room with no image list contributes no paths.
        for (const std::string& path : room.imgPaths.value_or(std::vector<std::string>{})) {
            paths.push_back(path);
        }
    }
    for (const Vendor& vendor : seed->vendors) {
        if (vendor.imgPath) paths.push_back(*vendor.imgPath);
    }
    std::filesystem::path root = GatewayConfig::withShippedData().staticDir;
    for (const std::string& path : paths) {
        // Every path must begin with /static/; those 8 characters are stripped so the rest
        // resolves under staticDir.
        ASSERT_EQ(path.rfind("/static/", 0), 0u) << path;
        EXPECT_TRUE(std::filesystem::is_regular_file(root / path.substr(8))) << path;
    }
}

TEST(CommerceSeedTest, ErrorsNameTheKeyAtFault) {
    nlohmann::json document = shippedDocument();
    ASSERT_TRUE(document.is_object());
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
        const char* expected;
    };
    // Each case breaks one rule that parsing checks without other data: money with two decimals,
    // opening before closing on half-hour marks, and unique room ids. Others put a quote in links
    // or merchant text, give a flag that is not a boolean, or make an order's payment fields
    // disagree.
    const Case cases[] = {
        {"three decimal places", [](auto& d) { d["meeting_rooms"][1]["hour_price"] = "80.005"; },
         "meeting_rooms[1].hour_price"},
        {"closing before opening",
         [](auto& d) {
             d["opening_hours"]["default"]["weekdays"] = {"18:00", "09:00"};
         },
         "opening_hours.default.weekdays"},
        {"opening off the half hour",
         [](auto& d) {
             d["opening_hours"]["sites"]["P1102"]["weekends"] = {"09:10", "18:00"};
         },
         "opening_hours.sites.P1102.weekends"},
        {"room id twice",
         [](auto& d) {
             d["meeting_rooms"][1]["conference_id"] = d["meeting_rooms"][0]["conference_id"];
         },
         "conference_id: used twice"},
        {"quote in a vendor link",
         [](auto& d) { d["vendors"][0]["navigation_member_link_outside"] = "https://a\"b"; },
         "vendors[0].navigation_member_link_outside"},
        {"flag that is no flag", [](auto& d) { d["vendors"][2]["member_flag"] = "yes"; },
         "vendors[2].member_flag"},
        {"paid and cancelled", [](auto& d) { d["orders"][4]["cancelled"] = true; },
         "orders[4].cancelled"},
        {"more paid than billed", [](auto& d) { d["orders"][0]["paid_bills"] = 9; },
         "orders[0].paid_bills"},
        {"instalments for a day", [](auto& d) { d["orders"][7]["payment"] = "INSTALLMENT"; },
         "orders[7].payment"},
        {"unknown payment type", [](auto& d) { d["orders"][4]["paid_with"] = "Cash"; },
         "orders[4].paid_with"},
        {"quote in the merchant", [](auto& d) { d["merchant"]["seller_id"] = "a\"b"; }, "merchant"},
        {"missing vendors", [](auto& d) { d.erase("vendors"); }, "commerce.vendors: missing"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one spoil from carrying into the next.
        nlohmann::json spoiled = document;
        c.spoil(spoiled);
        auto seed = parseCommerceSeed(spoiled);
        ASSERT_FALSE(seed.ok()) << c.name;
        EXPECT_NE(seed.error().find(c.expected), std::string::npos)
            << c.name << ": " << seed.error();
    }
}

// References to the main seed are checked when the demo starts.
TEST(CommerceSeedTest, StartRefusesWhatTheWorldDoesNotHave) {
    // These spoils pass parsing but fail at server creation. Some name a workplace, member, site,
    // category or city absent from the main seed; others lease one workplace or book one room
    // twice.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown workplace", [](auto& d) { d["orders"][0]["products"] = {"W000000"}; },
         "orders[0].products"},
        {"one workplace leased twice", [](auto& d) { d["orders"][2]["products"] = {"W110201"}; },
         "orders[2]: workplace W110201"},
        {"a room booked twice", [](auto& d) { d["orders"][17]["start_day"] = 2; },
         "orders[17]: the room is booked twice"},
        {"unknown member", [](auto& d) { d["orders"][3]["user_id"] = 1; }, "orders[3].user_id"},
        {"room of no site", [](auto& d) { d["meeting_rooms"][0]["project_id"] = "P0000"; },
         "meeting_rooms[0].project_id"},
        {"vendor of no category", [](auto& d) { d["vendors"][0]["services_catalog"] = "FOOD"; },
         "vendors[0].services_catalog"},
        {"vendor in no city", [](auto& d) { d["vendors"][1]["city_ids"] = {"000000"}; },
         "vendors[1].city_ids"},
    };
    // The folder name carries the process id, so parallel runs do not write the same file.
    auto folder =
        std::filesystem::temp_directory_path() / ("commerce-seed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        nlohmann::json spoiled = shippedDocument();
        c.spoil(spoiled);
        GatewayConfig config = GatewayConfig::withShippedData();
        config.commerceFile = folder / "commerce.json";
        // The temporary stream is flushed and closed at the end of this statement, before create
        // reads the file.
        std::ofstream(config.commerceFile) << spoiled.dump();
        auto made = GatewayServer::create(config);
        ASSERT_FALSE(made.ok()) << c.name;
        EXPECT_NE(made.error().find(c.expected), std::string::npos)
            << c.name << ": " << made.error();
    }
    std::filesystem::remove_all(folder);
}

TEST(CommerceSeedTest, TheFileCanBeChosenOnTheCommandLine) {
    // --commerce takes the next argument as the file. With nothing after it parsing fails, and
    // with no options at all the default file must exist.
    auto options = GatewayOptions::parse({"--commerce", "c.json"});
    ASSERT_TRUE(options.ok()) << options.error();
    EXPECT_EQ(options->config.commerceFile, "c.json");
    EXPECT_TRUE(std::filesystem::exists(GatewayOptions::parse({})->config.commerceFile));
    EXPECT_FALSE(GatewayOptions::parse({"--commerce"}).ok());

    // A missing file stops server creation with an error that names the path.
    GatewayConfig config = GatewayConfig::withShippedData();
    config.commerceFile = "/nonexistent/commerce.json";
    auto made = GatewayServer::create(config);
    ASSERT_FALSE(made.ok());
    EXPECT_NE(made.error().find("/nonexistent/commerce.json"), std::string::npos);
}

}  // namespace
}  // namespace gateway
