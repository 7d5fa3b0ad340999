#include "core/alerts/DataErrorAlert.h"

#include "core/language/Language.h"
#include "ui/AlertView.h"

namespace DataErrorAlert {

void show(std::function<void()> onClose) {
    auto alert = ui::AlertView::make({
        .title = "数据错误",
        .message = "没有城市和门店数据，请返回首页",
        .cancelButton = Language::text("scanopendoor.exit", "Close"),
        .onButton =
            [onClose = std::move(onClose)](ui::AlertView&, int) {
                if (onClose) onClose();
            },
    });
    alert->show();
}

}  // namespace DataErrorAlert
