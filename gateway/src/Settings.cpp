#include "Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gateway {

Expected<Settings> Settings::load(const std::filesystem::path& file) {
    auto failure = [&](const std::string& why) {
        return Expected<Settings>::failure(file.string() + ": " + why);
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure("cannot be read");
    std::stringstream content;
    content << in.rdbuf();
    auto document = nlohmann::json::parse(content.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return failure("not a JSON object");

    Settings settings;
    struct TextKey {
        const char* key;
        std::string* target;
    };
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
          NumberKey{"login_code_seconds", &settings.loginCodeSeconds}}) {
        auto it = document.find(entry.key);
        if (it == document.end()) continue;
        if (!it->is_number_integer() || it->get<int>() < 1) {
            return failure(std::string(entry.key) + ": not a whole number of at least 1");
        }
        *entry.target = it->get<int>();
    }
    return settings;
}

}  // namespace gateway
