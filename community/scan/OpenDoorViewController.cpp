/*
 * Sends one open-door request as soon as the view loads, under a progress overlay laid over the
 * view, and turns the gateway's answer or a failed request into a single alert. The request body
 * carries the scanned "pid" and "did" as "project_id" and "door_id". Both callbacks get the
 * overlay and a weak handle to the page. They hide the overlay, log, and hand a success flag and a
 * message to the alert builder. The alert's button pops the navigation stack to its root.
 */
#include "community/scan/OpenDoorViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/SystemTexts.h"
#include "ui/WeakHandle.h"

namespace {

// Copies the value under `key`, or a JSON null when getObjectForKey gives no value, so the body
// always holds both keys.
nlohmann::json valueOrNull(const nlohmann::json& code, const char* key) {
    const nlohmann::json* value = NSNull::getObjectForKey(code, key);
    return value ? *value : nlohmann::json();
}

}  // namespace

void OpenDoorViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle(Language::text("scanopendoor.title", "Open Door"));
    view()->setBackgroundColor(ui::Color::white());
    // The overlay is shown before the request goes out and travels with it into whichever callback
    // runs; that callback hides it.
    scanOpenDoorWithScanResult(ui::ProgressHUD::show(view()));
}

void OpenDoorViewController::scanOpenDoorWithScanResult(std::shared_ptr<ui::ProgressHUD> overlay) {
    // For example, {"pid":"12","did":7} sends {"project_id":"12","door_id":7}. A code without
    // "did" sends door_id as null.
    nlohmann::json body = {{"project_id", valueOrNull(openDoorDic, "pid")},
                           {"door_id", valueOrNull(openDoorDic, "did")}};
    QNRequestManager::sharedManager().POSTAuthSrv(
        kService, body, ui::alwaysCallback(this, &OpenDoorViewController::didAnswer, overlay),
        ui::alwaysCallback(this, &OpenDoorViewController::didFail, overlay));
}

void OpenDoorViewController::didAnswer(Handle page, const Overlay& overlay, const RequestOperation&,
                                       QNRequestManager::Answer answer) {
    // The overlay is hidden first on both paths, before the alert appears.
    if (overlay) overlay->hide(false);
    foundation::log("SERVICE_SCANNER_OPEN_DOOR responseObject == {}", answer.logText());
    // `ok` picks the branch. On success the alert shows the gateway's result text, or a fixed text
    // when there is none. Otherwise it shows the answer's error text.
    bool ok = ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer);
    if (ok) {
        // An opened door with no words from the gateway still says so.
        auto message = answer.resultText();
        addAlertViewAfterRequestOpenDoorIsOpenDoorSuccess(
            page, true, message ? *message : Language::text("scanopendoor.opened", "门已打开"));
        return;
    }
    addAlertViewAfterRequestOpenDoorIsOpenDoorSuccess(page, false, answer.errorText());
}

void OpenDoorViewController::didFail(Handle page, const Overlay& overlay, const RequestOperation*,
                                     const foundation::Error& error) {
    if (overlay) overlay->hide(false);
    // The member sees the system's localized description of the error; the log keeps the full
    // description.
    foundation::log("Request QN_APP_SCANNER_OPEN_DOOR Error:{}", error.describe());
    // The member is standing at the door: a silent page would leave them guessing.
    addAlertViewAfterRequestOpenDoorIsOpenDoorSuccess(page, false,
                                                      ui::SystemTexts::localizedDescription(error));
}

void OpenDoorViewController::addAlertViewAfterRequestOpenDoorIsOpenDoorSuccess(
    Handle page, bool ok, const std::string& message) {
    // The title follows `ok`. The single button calls leave through the weak handle, so a page
    // that is already gone is not touched.
    MessageAlert::show(message, {.title = ok ? Language::text("scanopendoor.success", "Success")
                                             : Language::text("scanopendoor.fail", "Fail"),
                                 .button = Language::text("scanopendoor.exit", "Close"),
                                 .onOk = page.callback(&OpenDoorViewController::leave)});
}

// Without a navigation controller nothing happens.
void OpenDoorViewController::leave() {
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
