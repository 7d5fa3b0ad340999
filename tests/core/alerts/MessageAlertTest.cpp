/*
 * Shows alerts through MessageAlert::show and checks them in the shared ui::AlertQueue. Each test
 * calls settle() so the alert becomes the queue's current one, then presses a button by index with
 * dismissWithButton. It settles again and checks which of the onOk and onCancel callbacks ran.
 */
#include "CoreFixture.h"
#include "core/alerts/MessageAlert.h"

class MessageAlertTest : public CoreFixture {};

// The buttons each kind of alert offers, in order, which of them is the cancel button (drawn
// bold), and which callback each button runs.
TEST_F(MessageAlertTest, EachButtonRunsItsOwnCallback) {
    // buttons is the expected title order. cancelIndex is the expected cancelButtonIndex, which is
    // -1 when the only button is plainButton. pressed is the index dismissed, and heard is the
    // expected callback trace.
    struct Case {
        const char* name;
        MessageAlert::Options options;
        std::vector<std::string> buttons;
        int cancelIndex;
        int pressed;
        std::string heard;
    };
    const Case cases[] = {
        {"one button", {.button = "好"}, {"好"}, 0, 0, "ok"},
        {"one ordinary button", {.button = "确定", .plainButton = true}, {"确定"}, -1, 0, "ok"},
        {"a confirmation, confirmed",
         {.button = "确定", .cancelButton = "取消"},
         {"取消", "确定"},
         0,
         1,
         "ok"},
        {"a confirmation, cancelled",
         {.button = "确定", .cancelButton = "取消"},
         {"取消", "确定"},
         0,
         0,
         "cancel"},
    };
    for (const auto& c : cases) {
        std::string heard;
        // Each case's options are copied so that the callbacks capture this iteration's heard.
        // They append rather than assign, so a callback run twice would show up as "okok".
        auto options = c.options;
        options.onOk = [&] { heard += "ok"; };
        options.onCancel = [&] { heard += "cancel"; };
        MessageAlert::show("是否确定", std::move(options));
        settle();
        auto alert = ui::AlertQueue::shared().current();
        ASSERT_TRUE(alert) << c.name;
        EXPECT_EQ(alert->message(), "是否确定") << c.name;
        EXPECT_EQ(alert->buttonTitles(), c.buttons) << c.name;
        EXPECT_EQ(alert->cancelButtonIndex(), c.cancelIndex) << c.name;
        alert->dismissWithButton(c.pressed);
        settle();
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

// Index 0 is the cancel button, the first title in a confirmation. With no onCancel set, pressing
// it runs nothing and still empties the queue.
TEST_F(MessageAlertTest, AConfirmationWithoutACancelCallbackJustCloses) {
    bool confirmed = false;
    MessageAlert::show(
        "是否确定", {.button = "确定", .onOk = [&] { confirmed = true; }, .cancelButton = "取消"});
    settle();
    auto alert = ui::AlertQueue::shared().current();
    ASSERT_TRUE(alert);
    alert->dismissWithButton(0);
    settle();
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(ui::AlertQueue::shared().current());
}
