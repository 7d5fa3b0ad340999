#include "core/widgets/MessageAlert.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/SystemTexts.h"

namespace MessageAlert {

void show(const std::string& message, std::function<void()> onOk, const std::string& title) {
    // A refusal that names no code (an empty answer, a status "N" alone) still says something.
    bool wordless = message.empty() && title.empty();
    auto alert = ui::AlertView::make({
        .title = title,
        .message = wordless ? ui::SystemTexts::text(ui::SystemText::OperationFailed) : message,
        .cancelButton = "OK",
        .onButton = [onOk = std::move(onOk)](ui::AlertView&, int) {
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
