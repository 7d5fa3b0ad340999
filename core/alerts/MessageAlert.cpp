/*
 * Builds every message alert in show(message, Options); the other entry points only fill in
 * Options. It maps the options onto the AlertView's cancel and other buttons and sends the tapped
 * index to onOk or onCancel.
 */
#include "core/alerts/MessageAlert.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/SystemTexts.h"

namespace MessageAlert {

void show(const std::string& message) {
    show(message, Options{});
}

void showThen(const std::string& message, std::function<void()> onOk, const std::string& title) {
    show(message, Options{.title = title, .onOk = std::move(onOk)});
}

void show(const std::string& message, Options options) {
    // A refusal that names no code (an empty answer, a status "N" alone) still says something.
    bool wordless = message.empty() && options.title.empty();
    // With cancelButton "取消", cancelButton is "取消", otherButtons is {"OK"} and okIndex is 1. With
    // default Options, the cancel slot holds "OK", there are no other buttons and okIndex is 0.
    bool confirmation = !options.cancelButton.empty();
    bool plain = confirmation || options.plainButton;
    // The alert's own button is index 1 after a cancel button, else index 0.
    int okIndex = confirmation ? 1 : 0;
    auto alert = ui::AlertView::make({
        .title = std::move(options.title),
        .message = wordless ? ui::SystemTexts::text(ui::SystemText::OperationFailed) : message,
        .cancelButton = plain ? std::move(options.cancelButton) : std::move(options.button),
        .otherButtons = plain ? std::vector{std::move(options.button)} : std::vector<std::string>{},
        .onButton =
            [okIndex, onOk = std::move(options.onOk), onCancel = std::move(options.onCancel)](
                ui::AlertView&, int index) {
                // Any index other than okIndex runs onCancel, which may be empty.
                const auto& run = index == okIndex ? onOk : onCancel;
                if (run) run();
            },
    });
    alert->show();
}

void showRequestFailure(const std::string& what, const foundation::Error& error) {
    // The full description goes only to the log; the member sees the localized sentence.
    foundation::log("{} error-----{}", what, error.describe());
    show(ui::SystemTexts::localizedDescription(error));
}

}  // namespace MessageAlert
