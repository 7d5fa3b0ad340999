#include <gtest/gtest.h>

#include "ui/SystemTexts.h"

using foundation::ErrorKind;
using ui::SystemTexts;

// What a member reads of a failure: a short sentence of its kind in the interface language,
// never the reason, which is written for the log.
TEST(SystemTexts, ErrorsReadAsSentencesOfTheirKindInThePreferredLanguage) {
    struct Case {
        ErrorKind kind;
        std::string english, chinese;
    };
    const Case cases[] = {
        {ErrorKind::CannotConnect, "Cannot connect to the server.", "无法连接服务器"},
        {ErrorKind::ConnectionLost, "Cannot connect to the server.", "无法连接服务器"},
        {ErrorKind::TimedOut, "The request timed out.", "请求超时"},
        {ErrorKind::UnreadableAnswer, "The answer could not be read.", "无法读取服务器的回答"},
        {ErrorKind::Other, "The operation could not be completed.", "操作无法完成"},
    };
    for (const auto& c : cases) {
        foundation::Error error{.file = {},
                                .line = 0,
                                .reason = "transport: Failed to connect to 127.0.0.1 port 1",
                                .kind = c.kind};
        for (const std::string code : {"en", "zh", "zh-Hans"}) {
            SCOPED_TRACE(c.english + " in " + code);
            SystemTexts::setPreferredLanguage(code);
            EXPECT_EQ(SystemTexts::localizedDescription(error),
                      code == "en" ? c.english : c.chinese);
        }
    }
    SystemTexts::setPreferredLanguage("en");
}
