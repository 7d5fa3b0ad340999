/*
 * Reads the settings file, capped at kMaxFileBytes, parses it as JSON and fills a Settings. The
 * four text keys are required and must not be empty. Each numeric key is optional: it keeps its
 * default when absent and must otherwise be a whole number from 1 to 1000000. Any problem returns
 * a failure that names the file and, for key errors, the key.
 */
#include "Settings.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "FileReader.h"

namespace gateway {

Expected<Settings> Settings::load(const std::filesystem::path& file) {
    auto failure = [&](const std::string& why) {
        return Expected<Settings>::failure(file.string() + ": " + why);
    };
    auto content = readWholeFile(file, kMaxFileBytes);
    if (!content) return Expected<Settings>::failure(content.error());
    // Parsing is done without exceptions, so bad JSON yields a discarded value instead of
    // throwing.
    auto document = nlohmann::json::parse(content.value(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return failure("not a JSON object");

    Settings settings;
    struct TextKey {
        const char* key;
        std::string* target;
    };
    // Each entry writes through a pointer into settings, so one loop checks and fills all four
    // text fields.
    for (TextKey entry : {TextKey{"client_id", &settings.clientId},
                          TextKey{"client_secret", &settings.clientSecret},
                          TextKey{"redirect_uri", &settings.redirectUri},
                          TextKey{"verification_code", &settings.verificationCode}}) {
        auto it = document.find(entry.key);
        if (it == document.end() || !it->is_string() || it->get<std::string>().empty()) {
            return failure(std::string(entry.key) + ": missing or not a text");
        }
        *entry.target = it->get<std::string>();
    }
    struct NumberKey {
        const char* key;
        int* target;
    };
    for (NumberKey entry :
         {NumberKey{"verification_code_minutes", &settings.verificationCodeMinutes},
          NumberKey{"login_code_seconds", &settings.loginCodeSeconds},
          NumberKey{"verification_wrong_tries", &settings.verificationWrongTries},
          NumberKey{"verification_lock_minutes", &settings.verificationLockMinutes},
          NumberKey{"verification_codes_per_minute", &settings.verificationCodesPerMinute},
          NumberKey{"password_wrong_tries", &settings.passwordWrongTries},
          NumberKey{"password_lock_seconds", &settings.passwordLockSeconds}}) {
        auto it = document.find(entry.key);
        if (it == document.end()) continue;
        // The upper bound keeps every time computed from these far from overflowing.
        constexpr std::int64_t kLargest = 1000000;
        std::int64_t value = 0;
        if (it->is_number_unsigned()) {
            // An unsigned value above kLargest is checked before the signed read and becomes 0,
            // which the range check rejects. This keeps a huge uint64 from being read as a
            // negative or in-range signed number.
            value = it->get<std::uint64_t>() > kLargest ? 0 : it->get<std::int64_t>();
        } else if (it->is_number_integer()) {
            // Floats, strings and other types leave value at 0, which fails the range check; for
            // example, 2.5 is refused.
            value = it->get<std::int64_t>();
        }
        if (value < 1 || value > kLargest) {
            return failure(std::string(entry.key) + ": not a whole number from 1 to 1000000");
        }
        *entry.target = static_cast<int>(value);
    }
    return settings;
}

}  // namespace gateway
