#include "ui/SystemTexts.h"

namespace ui {

namespace {

struct Entry {
    SystemText which;
    const char* english;
    const char* chinese;
};

constexpr Entry kTexts[] = {
    {SystemText::Back, "Back", "返回"},
    {SystemText::MyLocation, "My Location", "我的位置"},
};

std::string& preferred() {
    static std::string code = "en";
    return code;
}

bool isChinese(const std::string& code) {
    return code == "zh" || code.rfind("zh-", 0) == 0 || code.rfind("zh_", 0) == 0;
}

}  // namespace

void SystemTexts::setPreferredLanguage(const std::string& code) {
    preferred() = code;
}

const std::string& SystemTexts::preferredLanguage() {
    return preferred();
}

std::string SystemTexts::text(SystemText which) {
    for (const auto& entry : kTexts) {
        if (entry.which == which) return isChinese(preferred()) ? entry.chinese : entry.english;
    }
    return "";
}

}  // namespace ui
