/*
 * Shows one manager: a 200-high header, then an 80-high contact view below it, both filled once
 * from myDict. myDict must therefore be set before the view loads. A tap on the telephone row
 * opens a tel: link; any other tap is ignored.
 */
#include "member/managers/MainFloorManagerDetailViewController.h"

#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void MainFloorManagerDetailViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle("我的经理详情");
    initTopView();
    initTelePhoneAndEmailButton();
    ::NavigationBar::setBackButtonTitle(*this, "");
}

void MainFloorManagerDetailViewController::initTopView() {
    double w = ui::Screen::main().width();
    // The header covers y 0 to 200, and the contact view starts at 200, so the two stack without
    // overlap.
    topView = FatherView::create<MainFloorManagerDetailTopView>({0, 0, w, 200});
    topView->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    topView->setDataWithDictionary(myDict);
    view()->addSubview(topView);
}

void MainFloorManagerDetailViewController::initTelePhoneAndEmailButton() {
    double w = ui::Screen::main().width();
    buttons = FatherView::create<MainFloorManagerDetailButton>({0, 200, w, 80});
    buttons->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    buttons->setDataWithDictionary(myDict);
    buttons->buttonBlock =
        ui::weakCallback(this, &MainFloorManagerDetailViewController::buttonAction);
    view()->addSubview(buttons);
}

void MainFloorManagerDetailViewController::buttonAction(ui::Control& button) {
    // The e-mail row (tag 2) and any other tag return here.
    if (button.tag() != MainFloorManagerDetailButton::kTelephone) return;
    std::string telephone = foundation::Json::labelText(myDict, "manager_tel");
    // A manager without a number has nothing to call.
    if (telephone.empty()) {
        foundation::log("floor manager without manager_tel");
        return;
    }
    // The number is appended as read from the record, without reformatting.
    ui::Application::shared().openExternalURL("tel:" + telephone);
}
