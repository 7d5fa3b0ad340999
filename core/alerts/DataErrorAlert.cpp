/*
 * Shows the no-site-data alert through MessageAlert, its button worded by the "scanopendoor.exit"
 * text key.
 */
#include "core/alerts/DataErrorAlert.h"

#include "core/alerts/MessageAlert.h"
#include "core/language/Language.h"

namespace DataErrorAlert {

void show(std::function<void()> onClose) {
    MessageAlert::show("没有城市和门店数据，请返回首页",
                       {.title = "数据错误",
                        .button = Language::text("scanopendoor.exit", "Close"),
                        .onOk = std::move(onClose)});
}

}  // namespace DataErrorAlert
