/*
 * Gives the built-in interface strings in English or Chinese. The choice comes from a process-wide
 * language code that starts as en. A lookup scans a fixed table. Connection, timeout and
 * unreadable-answer errors map to their own texts, and any other error maps to the generic failure
 * text.
 */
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
    {SystemText::OperationFailed, "The operation could not be completed.", "操作无法完成"},
    {SystemText::CannotConnect, "Cannot connect to the server.", "无法连接服务器"},
    {SystemText::TimedOut, "The request timed out.", "请求超时"},
    {SystemText::UnreadableAnswer, "The answer could not be read.", "无法读取服务器的回答"},
    {SystemText::Delete, "Delete", "删除"},
    {SystemText::Photos, "Photos", "照片"},
    {SystemText::Camera, "Camera", "相机"},
    {SystemText::Cancel, "Cancel", "取消"},
};

// A function-local static, shared by the setter and every lookup.
std::string& preferred() {
    static std::string code = "en";
    return code;
}

// Matches zh alone or any code starting with zh- or zh_, so zh-Hans and zh_TW match but zho does
// not.
bool isChinese(const std::string& code) {
    return code == "zh" || code.rfind("zh-", 0) == 0 || code.rfind("zh_", 0) == 0;
}

}  // namespace

void SystemTexts::setPreferredLanguage(const std::string& code) {
    preferred() = code;
}

std::string SystemTexts::text(SystemText which) {
    for (const auto& entry : kTexts) {
        if (entry.which == which) return isChinese(preferred()) ? entry.chinese : entry.english;
    }
    // A value with no row in the table gives an empty string.
    return "";
}

std::string SystemTexts::localizedDescription(const foundation::Error& error) {
    switch (error.kind) {
        case foundation::ErrorKind::CannotConnect:
        // Lost or never made, the member's next step is the same: try again.
        case foundation::ErrorKind::ConnectionLost:
            return text(SystemText::CannotConnect);
        case foundation::ErrorKind::TimedOut:
            return text(SystemText::TimedOut);
        case foundation::ErrorKind::UnreadableAnswer:
            return text(SystemText::UnreadableAnswer);
        case foundation::ErrorKind::Other:
            break;
    }
    return text(SystemText::OperationFailed);
}

}  // namespace ui
