#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/widgets/ParentController.h"
#include "member/managers/MainFloorManagerDetailButton.h"
#include "member/managers/MainFloorManagerDetailTopView.h"

// One floor manager: the header with portrait and name, then the telephone, which a tap
// offers to call, and the e-mail. The opener hands the manager's record in `myDict`.
class MainFloorManagerDetailViewController : public ParentController {
public:
    nlohmann::json myDict = nlohmann::json::object();
    std::string titleString;

    void buttonAction(ui::Control& button);

    std::shared_ptr<MainFloorManagerDetailTopView> topView;
    std::shared_ptr<MainFloorManagerDetailButton> buttons;

protected:
    void viewDidLoad() override;

private:
    void initTopView();
    void initTelePhoneAndEmailButton();
};
