/*
 * On load, titles the page, logs the project id (empty when unset) and blanks the back-button
 * title.
 */
#include "member/MainFloorManagerViewController.h"

#include "core/shell/NavigationBar.h"
#include "foundation/Log.h"

void MainFloorManagerViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle("我的经理");
    foundation::log("project_id = {}", project_id.value_or(""));
    ::NavigationBar::setBackButtonTitle(*this, "");
}
