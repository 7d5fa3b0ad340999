#include "core/alerts/MessageAlert.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/SystemTexts.h"

namespace MessageAlert {

void show(const std::string& message, std::function<void()> onOk, const std::string& title) {
    show(message, Options{.title = title, .onOk = std::move(onOk)});
}

void show(const std::string& message, Options options) {
    // A refusal that names no code (an empty answer, a status "N" alone) still says something.
    bool wordless = message.empty() && options.title.empty();
    auto alert = ui::AlertView::make({
        .title = std::move(options.title),
        .message = wordless ? ui::SystemTexts::text(ui::SystemText::OperationFailed) : message,
        .cancelButton = std::move(options.button),
        .onButton =
            [onOk = std::move(options.onOk)](ui::AlertView&, int) {
                if (onOk) onOk();
            },
    });
    alert->show();
}

void showRequestFailure(const std::string& what, const foundation::Error& error) {
    foundation::log("{} error-----{}", what, error.describe());
    show(ui::SystemTexts::localizedDescription(error));
}

}  // namespace MessageAlert
