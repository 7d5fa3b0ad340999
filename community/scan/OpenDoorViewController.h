#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "ui/ViewController.h"

// The door page: when its view loads it asks the gateway to open the scanned door and tells the
// outcome in an alert whose one button returns to the root of the stack (the page and the
// scanner beneath it go together). One request per page; nothing is retried.
class OpenDoorViewController : public ui::ViewController {
public:
    static constexpr const char* kService = "QN_APP_SCANNER_OPEN_DOOR";

    explicit OpenDoorViewController(nlohmann::json scanned) : openDoorDic(std::move(scanned)) {}
    static std::shared_ptr<OpenDoorViewController> initWithWithScanResult(nlohmann::json scanned) {
        return std::make_shared<OpenDoorViewController>(std::move(scanned));
    }

    // The scanned code: "pid" the site, "did" the door.
    nlohmann::json openDoorDic;

    void scanOpenDoorWithScanResult();
    void addAlertViewAfterRequestOpenDoorIsOpenDoorSuccess(bool ok, const std::string& message);

protected:
    void viewDidLoad() override;

private:
    void didAnswer(const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFail(const RequestOperation* operation, const foundation::Error& error);
    void leave();
};
