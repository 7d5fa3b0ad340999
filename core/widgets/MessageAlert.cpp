#include "core/widgets/MessageAlert.h"

#include "ui/AlertView.h"

namespace MessageAlert {

void show(const std::string& message, std::function<void()> onOk, const std::string& title) {
    auto alert = ui::AlertView::make({
        .title = title,
        .message = message,
        .cancelButton = "OK",
        .onButton = [onOk = std::move(onOk)](ui::AlertView&, int) {
            if (onOk) onOk();
        },
    });
    alert->show();
}

}  // namespace MessageAlert
