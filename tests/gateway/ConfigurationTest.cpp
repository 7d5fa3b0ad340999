/*
 * Checks the gateway's start-up inputs: command-line parsing into GatewayConfig, the refusals
 * GatewayServer::create gives for bad misbehave rules or unreadable files, and the shipped seed
 * with the parser's error paths. Failures come back as error strings, and the tests look in them
 * for the usage text, the rule, the file path with its limit, or the JSON path of the spoiled key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "GatewayOptions.h"
#include "Seed.h"

namespace gateway {
namespace {

TEST(GatewayOptionsTest, DefaultsListenOnLoopbackWithTheShippedData) {
    // With no arguments the host is loopback, the port 0, control off, and the seed, settings and
    // static paths point at the shipped files, which must exist.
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
    // Accepts both "--flag value" and "--flag=value"; two --misbehave rules are joined with a
    // comma in the order given.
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
    // A flag without its value, a port that is not a number, is above 65535 or negative, an
    // unknown flag, a stray argument and an empty host are each refused.
    const std::vector<std::vector<std::string>> cases = {
        {"--port"}, {"--port", "http"}, {"--port", "70000"}, {"--port", "-1"},
        {"--seed"}, {"--frobnicate"},   {"extra"},           {"--host="},
    };
    for (const auto& arguments : cases) {
        auto options = GatewayOptions::parse(arguments);
        // arguments[0] names the case in the failure output; every case has at least one element.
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

// Every file the gateway reads has a limit: a stream without end, a file past the limit and a
// folder each stop the start with a sentence naming the file, never an exhausted memory.
TEST(GatewayServerTest, EveryFileItReadsHasALimit) {
    namespace fs = std::filesystem;
    // The process id in the name keeps runs on one machine from sharing the folder.
    fs::path folder = fs::temp_directory_path() / ("gateway-limits-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path huge = folder / "huge.json";
    std::ofstream(huge).close();
    // resize_file extends the empty file to 1 GiB (1 << 30 bytes) without writing any data.
    fs::resize_file(huge, 1ull << 30);  // sparse: a gigabyte that takes no room
    struct Case {
        const char* name;
        // A pointer to member, so each case swaps exactly one path field of an otherwise shipped
        // config.
        fs::path GatewayConfig::*file;
        fs::path given;
        std::string expected;
    };
    const Case cases[] = {
        {"settings without end", &GatewayConfig::settingsFile, "/dev/zero",
         "/dev/zero: is larger than its limit of 64 KiB"},
        {"seed without end", &GatewayConfig::seedFile, "/dev/zero",
         "/dev/zero: is larger than its limit of 16 MiB"},
        {"commerce without end", &GatewayConfig::commerceFile, "/dev/zero",
         "/dev/zero: is larger than its limit of 16 MiB"},
        {"a gigabyte of settings", &GatewayConfig::settingsFile, huge,
         huge.string() + ": is larger than its limit of 64 KiB"},
        {"a gigabyte of commerce", &GatewayConfig::commerceFile, huge,
         huge.string() + ": is larger than its limit of 16 MiB"},
        {"a folder for a seed", &GatewayConfig::seedFile, folder,
         folder.string() + ": is a folder, not a file"},
        {"no such settings", &GatewayConfig::settingsFile, folder / "none.json",
         (folder / "none.json").string() + ": cannot be read"},
    };
    for (const Case& c : cases) {
        GatewayConfig config = GatewayConfig::withShippedData();
        config.*c.file = c.given;
        auto made = GatewayServer::create(config);
        ASSERT_FALSE(made.ok()) << c.name;
        // Only the start of the error is compared, so the message may go on after the required
        // sentence.
        EXPECT_EQ(made.error().substr(0, c.expected.size()), c.expected) << c.name;
    }
    fs::remove_all(folder);
}

TEST(SeedTest, ShippedSeedLoads) {
    auto seed = loadSeed(GatewayConfig::withShippedData().seedFile);
    ASSERT_TRUE(seed.ok()) << seed.error();
    // At least three cities and at least one member.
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
    // Each case names the key at fault: a coordinate too short, a city not in the seed, an amount
    // with three decimals, a product id repeated across sites, a password digest holding plain
    // text, the banners key removed, and a member of an unknown company.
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
