#pragma once

#include <optional>
#include <string>

// The interface language and the lookup of user-interface texts by text key.
//
// Lookup: the current table's text for the key; else the fallback when it is a non-empty text;
// else the key itself. With no fallback, an answer equal to the key means "no text" (none).
// Every answer has "[appName]" replaced by the table's own "[appName]" text. Before a language
// is set, or when its table is missing or malformed, every lookup answers none.
class Language {
public:
    static constexpr const char* kChinese = "zh";
    static constexpr const char* kEnglish = "en";

    // The language of every launch: always Chinese.
    static std::string loadPreferLanguage();
    static void preferLanguage();
    // Makes the code's table current and writes the code to the user default "savedLanguage".
    static void setLanguage(const std::string& code);
    // The code last given to setLanguage ("zh" before any call).
    static std::string getLanguage();
    static std::optional<std::string> getLocalizedString(
        const std::string& key, const std::optional<std::string>& fallback = std::nullopt);
    // The same lookup with an empty fallback: never none once a table is loaded.
    static std::string text(const std::string& key, const std::string& fallback = "");
};
