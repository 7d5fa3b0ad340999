/*
 * Keeps the language code and its text table in one mutex-guarded state. setLanguage loads the
 * table, swaps the code and table together, tells the toolkit, and saves the code. A lookup copies
 * the table's shared pointer under the lock and reads it unlocked, so a concurrent language change
 * cannot pull the table out from under it.
 */
#include "core/language/Language.h"

#include <memory>
#include <mutex>

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/StringsTable.h"
#include "foundation/UserDefaults.h"
#include "ui/SystemTexts.h"

namespace {

// If the table has no text for this key, the placeholder is left in the answer as it is.
constexpr const char* kAppNameKey = "[appName]";

struct State {
    std::mutex mutex;
    std::shared_ptr<const foundation::StringsTable> table;
    // The code starts as Chinese while the table stays null until setLanguage, so lookups answer
    // none before that.
    std::string code = Language::kChinese;
};

State& state() {
    static State instance;
    return instance;
}

std::shared_ptr<const foundation::StringsTable> currentTable() {
    std::lock_guard lock(state().mutex);
    return state().table;
}

// A missing language folder or a table that fails to load is logged and gives null; setLanguage
// still records the code.
std::shared_ptr<const foundation::StringsTable> loadTable(const std::string& code) {
    auto folder = foundation::Bundle::main().lprojPath(code);
    if (!folder) {
        foundation::log("no text table for language {}", code);
        return nullptr;
    }
    auto table = foundation::StringsTable::load(*folder / "Localizable.strings");
    if (!table) {
        foundation::log("text table not loaded: {}", table.error().describe());
        return nullptr;
    }
    return std::make_shared<const foundation::StringsTable>(std::move(table.value()));
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// expanded again. Example: "[appName] uses [appName]" with "Q" gives "Q uses Q".
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty() || from == to) return;
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string Language::loadPreferLanguage() {
    return kChinese;
}

void Language::preferLanguage() {
    setLanguage(loadPreferLanguage());
}

void Language::setLanguage(const std::string& code) {
    // Loaded before taking the lock, so the file reading does not hold up other lookups.
    auto table = loadTable(code);
    {
        std::lock_guard lock(state().mutex);
        state().table = std::move(table);
        state().code = code;
    }
    // The toolkit's own words (the back button's) follow the interface language.
    ui::SystemTexts::setPreferredLanguage(code);
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setString("savedLanguage", code);
    // A failed save is only logged; the new language stays in effect for this run.
    if (auto saved = defaults.synchronize(); !saved) {
        foundation::log("savedLanguage not written: {}", saved.error().describe());
    }
    foundation::log("preferredLang: {}", code);
}

std::string Language::getLanguage() {
    std::lock_guard lock(state().mutex);
    return state().code;
}

std::optional<std::string> Language::getLocalizedString(
    const std::string& key, const std::optional<std::string>& fallback) {
    auto table = currentTable();
    if (!table) return std::nullopt;
    std::string answer;
    if (auto text = table->lookup(key)) {
        answer = *text;
    } else if (fallback && !fallback->empty()) {
        answer = *fallback;
    } else {
        answer = key;
    }
    // Example: key "ok" with no table text and no fallback answers "ok", equal to the key, so none
    // comes back. With the fallback "", the answer is "ok". A table text equal to its key also
    // gives none when there is no fallback.
    if (!fallback && answer == key) return std::nullopt;
    std::string appName = table->lookup(kAppNameKey).value_or(kAppNameKey);
    replaceAll(answer, kAppNameKey, appName);
    return answer;
}

std::string Language::text(const std::string& key, const std::string& fallback) {
    // Passes a fallback, so the only empty answer comes from having no table.
    return getLocalizedString(key, fallback).value_or(std::string());
}
