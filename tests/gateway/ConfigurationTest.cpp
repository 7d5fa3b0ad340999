#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GatewayOptions.h"
#include "Seed.h"

namespace gateway {
namespace {

TEST(GatewayOptionsTest, DefaultsListenOnLoopbackWithTheShippedData) {
    auto options = GatewayOptions::parse({});
    ASSERT_TRUE(options.ok());
    EXPECT_EQ(options->config.host, "127.0.0.1");
    EXPECT_EQ(options->config.port, 0);
    EXPECT_FALSE(options->config.enableControl);
    EXPECT_TRUE(std::filesystem::exists(options->config.seedFile));
    EXPECT_TRUE(std::filesystem::exists(options->config.settingsFile));
    EXPECT_TRUE(std::filesystem::is_directory(options->config.staticDir));
}

TEST(GatewayOptionsTest, ReadsEveryFlag) {
    auto options = GatewayOptions::parse({"--port", "8080", "--host=0.0.0.0", "--seed", "s.json",
                                          "--settings", "t.json", "--static", "dir", "--misbehave",
                                          "A=null", "--misbehave=B=hang", "--enable-control"});
    ASSERT_TRUE(options.ok()) << options.error();
    EXPECT_EQ(options->config.port, 8080);
    EXPECT_EQ(options->config.host, "0.0.0.0");
    EXPECT_EQ(options->config.seedFile, "s.json");
    EXPECT_EQ(options->config.settingsFile, "t.json");
    EXPECT_EQ(options->config.staticDir, "dir");
    EXPECT_EQ(options->config.misbehave, "A=null,B=hang");
    EXPECT_TRUE(options->config.enableControl);
}

TEST(GatewayOptionsTest, RefusesBadArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {"--port"}, {"--port", "http"}, {"--port", "70000"}, {"--port", "-1"},
        {"--seed"}, {"--frobnicate"},   {"extra"},           {"--host="},
    };
    for (const auto& arguments : cases) {
        auto options = GatewayOptions::parse(arguments);
        EXPECT_FALSE(options.ok()) << arguments[0];
        if (!options.ok()) {
            EXPECT_NE(options.error().find("usage:"), std::string::npos);
        }
    }
}

TEST(GatewayServerTest, BadMisbehaveRulesOrMissingFilesStopStartWithAReason) {
    GatewayConfig config = GatewayConfig::withShippedData();
    config.misbehave = "QN_APP_TOP_IMG=explode";
    auto made = GatewayServer::create(config);
    ASSERT_FALSE(made.ok());
    EXPECT_NE(made.error().find("explode"), std::string::npos);

    config = GatewayConfig::withShippedData();
    config.seedFile = "/nonexistent/seed.json";
    made = GatewayServer::create(config);
    ASSERT_FALSE(made.ok());
    EXPECT_NE(made.error().find("/nonexistent/seed.json"), std::string::npos);
}

TEST(SeedTest, ShippedSeedLoads) {
    auto seed = loadSeed(GatewayConfig::withShippedData().seedFile);
    ASSERT_TRUE(seed.ok()) << seed.error();
    EXPECT_GE(seed->cities.size(), 3u);
    EXPECT_FALSE(seed->members.empty());
}

TEST(SeedTest, ErrorsNameTheKeyAtFault) {
    auto document = nlohmann::json::parse(std::ifstream(GatewayConfig::withShippedData().seedFile),
                                          nullptr, false);
    ASSERT_TRUE(document.is_object());
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"short longitude", [](auto& d) { d["sites"][0]["local_coordinate"] = "116.48,39.99"; },
         "sites[0].local_coordinate"},
        {"unknown city", [](auto& d) { d["sites"][1]["city_id"] = "000000"; }, "sites[1].city_id"},
        {"three decimal places", [](auto& d) { d["sites"][0]["groups"][0]["deposit"] = "1.005"; },
         "sites[0].groups[0].deposit"},
        {"product id twice",
         [](auto& d) {
             d["sites"][1]["groups"][0]["products"][0]["product_id"] =
                 d["sites"][0]["groups"][0]["products"][0]["product_id"];
         },
         "product_id: used twice"},
        {"password in the clear", [](auto& d) { d["members"][0]["password_digest"] = "demo1234"; },
         "members[0].password_digest"},
        {"missing banners", [](auto& d) { d.erase("banners"); }, "seed.banners: missing"},
        {"member of no company", [](auto& d) { d["members"][0]["company_id"] = "NONE"; },
         "members[0].company_id"},
    };
    for (const Case& c : cases) {
        nlohmann::json spoiled = document;
        c.spoil(spoiled);
        auto seed = parseSeed(spoiled);
        ASSERT_FALSE(seed.ok()) << c.name;
        EXPECT_NE(seed.error().find(c.expected), std::string::npos)
            << c.name << ": " << seed.error();
    }
}

}  // namespace
}  // namespace gateway
