#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// The door page: when its view loads it asks the gateway to open the scanned door and tells the
// outcome in an alert whose one button returns to the root of the stack (the page and the
// scanner beneath it go together). One request per page; nothing is retried. The member at the
// door hears the outcome even after leaving the page; the button then leaves the stack as it is.
class OpenDoorViewController : public ui::ViewController {
public:
    static constexpr const char* kService = "QN_APP_SCANNER_OPEN_DOOR";

    explicit OpenDoorViewController(nlohmann::json scanned) : openDoorDic(std::move(scanned)) {}
    static std::shared_ptr<OpenDoorViewController> initWithWithScanResult(nlohmann::json scanned) {
        return std::make_shared<OpenDoorViewController>(std::move(scanned));
    }

    // The scanned code: "pid" the site, "did" the door.
    nlohmann::json openDoorDic;

    // Sends the door's opening under `overlay`, which the answer hides.
    void scanOpenDoorWithScanResult(std::shared_ptr<ui::ProgressHUD> overlay = nullptr);
    using Handle = ui::WeakHandle<OpenDoorViewController>;
    static void addAlertViewAfterRequestOpenDoorIsOpenDoorSuccess(Handle page, bool ok,
                                                                  const std::string& message);

protected:
    void viewDidLoad() override;

private:
    using Overlay = std::shared_ptr<ui::ProgressHUD>;
    static void didAnswer(Handle page, const Overlay& overlay, const RequestOperation& operation,
                          QNRequestManager::Answer answer);
    static void didFail(Handle page, const Overlay& overlay, const RequestOperation* operation,
                        const foundation::Error& error);
    void leave();
};
