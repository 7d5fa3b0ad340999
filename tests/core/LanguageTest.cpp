/*
 * Tests Language's lookup of localized strings against small text tables written into the
 * fixture's data folder. It covers fallbacks, substitution of [appName], switching and saving the
 * language, and whether the two shipped tables hold the same keys. useTable writes a
 * Localizable.strings file under <code>.lproj, points the main bundle at that folder and then
 * selects the language, so it must run before any lookup that should see the table.
 */
#include "CoreFixture.h"

#include <fstream>

#include "foundation/StringsTable.h"
#include "ui/SystemTexts.h"

class LanguageTest : public CoreFixture {
protected:
    // A resources folder of the test's own with one text table.
    void useTable(const std::string& code, const std::string& text) {
        auto folder = dataDir / "resources" / (code + ".lproj");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Localizable.strings") << text;
        // The bundle is redirected before setLanguage, so the language loads the table just
        // written rather than the shipped one.
        foundation::Bundle::main().setResourcesDirectory(dataDir / "resources");
        Language::setLanguage(code);
    }
};

TEST_F(LanguageTest, LookupWithFallbacksAndAppName) {
    useTable("zh",
             "\"[appName]\" = \"Q\";\n\"greet\" = \"欢迎使用[appName]\";\n"
             "\"same\" = \"same\";\n");
    struct Case {
        const char* key;
        std::optional<std::string> fallback;
        std::optional<std::string> expected;
    };
    // A found text has [appName] replaced by the table's own [appName] entry, and a fallback is
    // substituted the same way. A missing key answers its fallback, or the key itself when the
    // fallback is empty, or none without one. A text equal to its key ("same") answers none.
    const Case cases[] = {
        {"greet", std::nullopt, "欢迎使用Q"}, {"login", "login", "login"},
        {"missing.key", "", "missing.key"},   {"missing.key", std::nullopt, std::nullopt},
        {"same", std::nullopt, std::nullopt}, {"missing.key", "来自[appName]", "来自Q"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::getLocalizedString(c.key, c.fallback), c.expected)
            << c.key << " / " << c.fallback.value_or("(none)");
    }
}

TEST_F(LanguageTest, PlaceholderStaysWithoutAnAppNameEntry) {
    useTable("zh", "\"greet\" = \"欢迎使用[appName]\";\n");
    // With no [appName] entry in the table, the placeholder is left in the text as written.
    EXPECT_EQ(Language::getLocalizedString("greet", ""), "欢迎使用[appName]");
}

TEST_F(LanguageTest, MissingOrMalformedTableAnswersNone) {
    // There is no fr table, so even a lookup with a fallback answers none. A table with one
    // malformed line answers none for every key, including the well-formed x.
    Language::setLanguage("fr");
    EXPECT_EQ(Language::getLocalizedString("login", "login"), std::nullopt);
    useTable("zh", "\"broken\" = \"no semicolon\"\n\"x\" = \"y\";\n");
    EXPECT_EQ(Language::getLocalizedString("x", "fallback"), std::nullopt);
}

TEST_F(LanguageTest, SetLanguageSavesTheCodeAndGetLanguageFollowsIt) {
    // With nothing saved, preferLanguage picks zh here. The code is stored under savedLanguage,
    // and the request manager reports the locale form zh_CN.
    Language::preferLanguage();
    EXPECT_EQ(Language::getLanguage(), "zh");
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("savedLanguage"), "zh");
    EXPECT_EQ(QNRequestManager::getLanguage(), "zh_CN");
    EXPECT_EQ(Language::text("login"), "登录");
    EXPECT_EQ(ui::SystemTexts::text(ui::SystemText::Back), "返回") << "the toolkit's own words too";

    Language::setLanguage(Language::kEnglish);
    EXPECT_EQ(Language::getLanguage(), "en");
    EXPECT_EQ(QNRequestManager::getLanguage(), "en_US");
    EXPECT_EQ(Language::text("login"), "Log in");
    EXPECT_EQ(ui::SystemTexts::text(ui::SystemText::Back), "Back");
    // A fresh UserDefaults over the same folder reads the new value, so setLanguage wrote it to
    // storage and not only into memory.
    foundation::UserDefaults reread(dataDir);
    EXPECT_EQ(reread.stringForKey("savedLanguage"), "en") << "written through at once";
}

TEST_F(LanguageTest, BothTablesHoldTheSameKeys) {
    auto zh = foundation::StringsTable::load(std::filesystem::path(QUORIN_SOURCE_RESOURCES) /
                                             "zh.lproj/Localizable.strings");
    auto en = foundation::StringsTable::load(std::filesystem::path(QUORIN_SOURCE_RESOURCES) /
                                             "en.lproj/Localizable.strings");
    ASSERT_TRUE(zh.ok()) << zh.error().describe();
    ASSERT_TRUE(en.ok()) << en.error().describe();
    // Each key of one table must appear in the other; a key missing on either side fails with the
    // key named.
    for (const auto& [key, text] : zh->entries()) EXPECT_TRUE(en->contains(key)) << key;
    for (const auto& [key, text] : en->entries()) EXPECT_TRUE(zh->contains(key)) << key;
}
