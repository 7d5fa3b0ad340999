/*
 * Checks how AppSettings loads from a JSON file or object, and how it validates each key and
 * especially gateway_host. On failure it returns an error holding the file, line and reason
 * instead of settings. The tests also cover where the settings path comes from and the
 * process-wide current() instance. Most cases start from completeValues and change one key, and
 * TearDown clears current so each test starts unloaded.
 */
#include <gtest/gtest.h>

#include "TestFolders.h"
#include "core/config/AppSettings.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"

using nlohmann::json;

namespace {

// Every required key with a valid value. later_key and null_key are extras reached only through
// value().
json completeValues() {
    return json{{"gateway_host", "https://gateway.test:8443"},
                {"oauth_client_id", "12345678"},
                {"oauth_client_secret", "secret-for-this-test"},
                {"oauth_redirect_uri", "quorin://oauth/callback"},
                {"wechat_app_id", "wx-test"},
                {"url_scheme", "quorin-test"},
                {"wallet_show_url", "https://gateway.test:8443/wallet"},
                {"later_key", {{"nested", 1}}},
                {"null_key", nullptr}};
}

// Puts the process-wide settings back to "not loaded" when a test ends.
class AppSettingsTest : public ::testing::Test {
protected:
    // Clearing current here makes the next test's current() load anew instead of seeing this
    // test's settings.
    void TearDown() override { AppSettings::setCurrent(nullptr); }
    TemporaryFolder folder;
};

// True only for exactly 32 hex digits in either case, so the shipped secret's form is checked
// without naming it.
bool isHex32(const std::string& text) {
    return text.size() == 32 &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

}  // namespace

TEST_F(AppSettingsTest, LoadsEveryValueFromItsFile) {
    // dump(2) spreads the JSON over several lines, as a real settings file would be.
    auto file = folder.write("settings.json", completeValues().dump(2));
    auto settings = AppSettings::load(file);
    ASSERT_TRUE(settings.ok()) << settings.error().describe();
    const AppSettings& s = **settings;
    EXPECT_EQ(s.gatewayHost(), "https://gateway.test:8443");
    EXPECT_EQ(s.oauthClientId(), "12345678");
    EXPECT_EQ(s.oauthClientSecret(), "secret-for-this-test");
    EXPECT_EQ(s.oauthRedirectUri(), "quorin://oauth/callback");
    EXPECT_EQ(s.wechatAppId(), "wx-test");
    EXPECT_EQ(s.urlScheme(), "quorin-test");
    EXPECT_EQ(s.walletShowUrl(), "https://gateway.test:8443/wallet");
    // value() returns any key's JSON as it stands. A null value counts as absent, like a missing
    // key.
    EXPECT_EQ(s.value("later_key"), (json{{"nested", 1}}));
    EXPECT_EQ(s.value("null_key"), std::nullopt);
    EXPECT_EQ(s.value("missing"), std::nullopt);
    // source() reports the path the settings came from, as a string.
    EXPECT_EQ(s.source(), file.string());
}

// The resources file in the source tree must load and point at a loopback gateway. Only the length
// of the id and the form of the secret are checked.
TEST_F(AppSettingsTest, TheShippedFileLoadsWithLoopbackValues) {
    auto settings =
        AppSettings::load(std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "settings.json");
    ASSERT_TRUE(settings.ok()) << settings.error().describe();
    EXPECT_EQ((*settings)->gatewayHost(), "http://127.0.0.1:8080");
    EXPECT_EQ((*settings)->oauthClientId().size(), 8u);
    EXPECT_TRUE(isHex32((*settings)->oauthClientSecret()));
}

TEST_F(AppSettingsTest, GatewayHostMustBeAPlainHttpBaseAddress) {
    // An empty problem means the host is accepted and kept verbatim. Otherwise it is a fragment
    // the reason must hold. The scheme must be lower case, the port must lie in 1..65535 and be
    // all digits, and a bracketed IPv6 host must close its bracket.
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1:8080", ""},
        {"https://gateway.example.com", ""},
        {"http://localhost", ""},
        {"http://[::1]:8080", ""},
        {"ftp://gateway.example.com", "must begin with http:// or https://"},
        {"127.0.0.1:8080", "must begin with http:// or https://"},
        {"HTTP://gateway.example.com", "must begin with http:// or https://"},
        {"http://", "names no host"},
        {"http://:8080", "names no host"},
        {"http://127.0.0.1:8080/", "must not end with a slash"},
        {"http://127.0.0.1:8080/entry", "must not hold a path, query or fragment"},
        {"http://host?x=1", "must not hold a path, query or fragment"},
        {"http://host name", "must not hold blanks"},
        {"http://host:0", "port"},
        {"http://host:65536", "port"},
        {"http://host:80a", "port"},
        {"http://[::1", "unclosed ["},
    };
    for (const auto& [host, problem] : cases) {
        SCOPED_TRACE(host);
        auto values = completeValues();
        values["gateway_host"] = host;
        auto settings = AppSettings::fromJson(values, "test.json");
        // Every refusal must name both the file given to fromJson and the gateway_host key.
        if (problem.empty()) {
            ASSERT_TRUE(settings.ok()) << settings.error().describe();
            EXPECT_EQ((*settings)->gatewayHost(), host);
        } else {
            ASSERT_FALSE(settings.ok());
            EXPECT_EQ(settings.error().file, "test.json");
            EXPECT_NE(settings.error().reason.find(problem), std::string::npos)
                << settings.error().reason;
            EXPECT_NE(settings.error().reason.find("gateway_host"), std::string::npos);
        }
    }
}

// The sign-in sends the password's digest, the client secret and the code, and every request
// after it the token: unencrypted only to this machine, or where the settings say so by a key
// of their own.
TEST_F(AppSettingsTest, ClearTextGoesOnlyToThisMachineUnlessTheSettingsAllowIt) {
    // The fragment every refused clear-text host must produce.
    const std::string refused = "would carry the sign-in and every request unencrypted";
    struct Case {
        std::string host;
        json allow;  // null: the key is left out
        std::string problem;
        bool clearText;
    };
    // Plain http to a loopback host (127.x.x.x, localhost in any case, or ::1 in any written form)
    // is accepted with clearTextGateway false. https is always false, even with allow true. Other
    // http hosts, including look-alike names and a bare number, are refused unless allow is true,
    // and then clearTextGateway is true. allow must be a JSON boolean, so "true" or 1 fail even
    // for https.
    const Case cases[] = {
        {"http://127.0.0.1:8080", nullptr, "", false},
        {"http://127.255.0.9", nullptr, "", false},
        {"http://localhost:8080", nullptr, "", false},
        {"http://LocalHost", nullptr, "", false},
        {"http://[::1]:8080", nullptr, "", false},
        {"http://[0:0:0:0:0:0:0:1]", nullptr, "", false},
        {"http://[::ffff:127.0.0.1]:80", nullptr, "", false},
        {"https://gateway.example.com", nullptr, "", false},
        {"https://gateway.example.com", false, "", false},
        {"https://93.184.216.34:8443", true, "", false},
        {"http://127.0.0.1:8080", true, "", false},
        {"http://gateway.example.com", nullptr, refused, false},
        {"http://gateway.example.com:8080", false, refused, false},
        {"http://128.0.0.1", nullptr, refused, false},
        {"http://10.0.0.5:8080", nullptr, refused, false},
        {"http://[::2]:8080", nullptr, refused, false},
        {"http://127.0.0.1.example.com", nullptr, refused, false},
        {"http://localhost.example.com", nullptr, refused, false},
        {"http://2130706433", nullptr, refused, false},
        {"http://gateway.example.com", true, "", true},
        {"http://[2001:db8::1]:8080", true, "", true},
        {"http://gateway.example.com", "true", "\"allow_clear_text_gateway\" must be true or false",
         false},
        {"https://gateway.example.com", 1, "\"allow_clear_text_gateway\" must be true or false",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host + " allow " + c.allow.dump());
        auto values = completeValues();
        values["gateway_host"] = c.host;
        // A null allow leaves the key out entirely, which the cases distinguish from an explicit
        // false.
        if (!c.allow.is_null()) values["allow_clear_text_gateway"] = c.allow;
        auto settings = AppSettings::fromJson(values, "test.json");
        if (c.problem.empty()) {
            ASSERT_TRUE(settings.ok()) << settings.error().describe();
            EXPECT_EQ((*settings)->clearTextGateway(), c.clearText);
        } else {
            ASSERT_FALSE(settings.ok());
            EXPECT_NE(settings.error().reason.find(c.problem), std::string::npos)
                << settings.error().reason;
            // A refusal quotes the host and names the key that would permit it, so the message
            // itself tells the reader how to proceed.
            if (c.problem == refused) {
                EXPECT_NE(settings.error().reason.find("\"" + c.host + "\""), std::string::npos)
                    << "names the address: " << settings.error().reason;
                EXPECT_NE(settings.error().reason.find("allow_clear_text_gateway"),
                          std::string::npos);
            }
        }
    }
}

// Each bad file fails as a whole, with every fault of the values listed in one reason. line is 0
// for faults in values, and for JSON syntax errors it is the line of the error.
TEST_F(AppSettingsTest, FaultsAreReportedWholeAndNothingIsHalfLoaded) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> fragments;
        int line;
    };
    // Builds the complete values without one key.
    auto without = [](const char* key) {
        auto values = completeValues();
        values.erase(key);
        return values.dump(2);
    };
    // Builds the complete values with one key replaced. Replacing with nullptr must read as
    // missing.
    auto with = [](const char* key, json value) {
        auto values = completeValues();
        values[key] = value;
        return values.dump(2);
    };
    const Case cases[] = {
        {"missing key", without("oauth_client_secret"), {"\"oauth_client_secret\" is missing"}, 0},
        {"null value", with("url_scheme", nullptr), {"\"url_scheme\" is missing"}, 0},
        {"number", with("oauth_client_id", 10000001), {"\"oauth_client_id\" must be a text"}, 0},
        {"empty", with("wechat_app_id", ""), {"\"wechat_app_id\" is empty"}, 0},
        {"all at once",
         "{\"gateway_host\": \"ftp://x\"}",
         {"must begin with http://", "\"oauth_client_id\" is missing",
          "\"wallet_show_url\" is missing"},
         0},
        {"not an object", "[1, 2]", {"must hold a JSON object"}, 0},
        {"bad JSON", "{\n  \"gateway_host\": \"http://h\",\n  oops\n}", {"syntax error"}, 3},
        {"empty file", "", {"syntax error"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = folder.write("settings.json", c.text);
        auto settings = AppSettings::load(file);
        ASSERT_FALSE(settings.ok());
        EXPECT_EQ(settings.error().file, file.string());
        EXPECT_EQ(settings.error().line, c.line);
        for (const auto& fragment : c.fragments) {
            EXPECT_NE(settings.error().reason.find(fragment), std::string::npos)
                << settings.error().reason;
        }
    }
}

// The secret is given as an array rather than a text, alongside a bad host, so several faults are
// reported. The full description must still never echo the secret.
TEST_F(AppSettingsTest, ErrorsNeverCarryTheSecret) {
    auto values = completeValues();
    values["oauth_client_secret"] = json::array({"secret-for-this-test"});
    values["gateway_host"] = "bad";
    auto settings = AppSettings::fromJson(values, "test.json");
    ASSERT_FALSE(settings.ok());
    EXPECT_EQ(settings.error().describe().find("secret-for-this-test"), std::string::npos);
}

// A path that does not exist fails with the path as the error's file.
TEST_F(AppSettingsTest, MissingFileNamesTheFile) {
    auto settings = AppSettings::load(folder.path() / "absent.json");
    ASSERT_FALSE(settings.ok());
    EXPECT_EQ(settings.error().file, (folder.path() / "absent.json").string());
    EXPECT_NE(settings.error().reason.find("cannot be opened"), std::string::npos);
}

// resolvePath takes a non-empty argument first, then a non-empty QUORIN_SETTINGS, then
// settings.json in the bundle's resources directory. An empty argument or an empty variable counts
// as absent. The resources directory is pointed at the test folder and restored afterwards.
TEST_F(AppSettingsTest, PathComesFromTheFlagThenTheEnvironmentThenTheResources) {
    auto& bundle = foundation::Bundle::main();
    auto previous = bundle.resourcesDirectory();
    bundle.setResourcesDirectory(folder.path());
    {
        ScopedEnvironment environment("QUORIN_SETTINGS", "/from/env.json");
        EXPECT_EQ(AppSettings::resolvePath("/from/flag.json"), "/from/flag.json");
        EXPECT_EQ(AppSettings::resolvePath(), "/from/env.json");
        EXPECT_EQ(AppSettings::resolvePath(""), "/from/env.json");
    }
    {
        ScopedEnvironment environment("QUORIN_SETTINGS", "");
        EXPECT_EQ(AppSettings::resolvePath(), folder.path() / "settings.json");
    }
    bundle.setResourcesDirectory(previous);
}

TEST_F(AppSettingsTest, CurrentIsWhatWasInstalled) {
    auto installed = AppSettings::fromJson(completeValues(), "installed");
    ASSERT_TRUE(installed.ok());
    // setCurrent installs a shared instance, and current() hands back that same pointer.
    AppSettings::setCurrent(*installed);
    EXPECT_EQ(AppSettings::current(), *installed);
    EXPECT_EQ(AppSettings::current()->urlScheme(), "quorin-test");
}

// Without an installed instance, current() loads from the resolved path on first use. A load that
// fails still yields a non-null instance with empty values and logs the file followed by the
// reason.
TEST_F(AppSettingsTest, CurrentLoadsOnFirstUseAndLogsAFailure) {
    auto good = folder.write("good.json", completeValues().dump());
    {
        ScopedEnvironment environment("QUORIN_SETTINGS", good.c_str());
        EXPECT_EQ(AppSettings::current()->wechatAppId(), "wx-test");
    }
    // Cleared so that the next current() loads again, this time from the bad file.
    AppSettings::setCurrent(nullptr);
    auto bad = folder.write("bad.json", "{\"gateway_host\": 1}");
    {
        ScopedEnvironment environment("QUORIN_SETTINGS", bad.c_str());
        auto capture = foundation::Log::capture();
        auto settings = AppSettings::current();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->gatewayHost(), "");
        EXPECT_EQ(settings->oauthClientSecret(), "");
        EXPECT_TRUE(capture.contains(bad.string() + ": \"gateway_host\" must be a text"))
            << ::testing::PrintToString(capture.lines());
    }
}
