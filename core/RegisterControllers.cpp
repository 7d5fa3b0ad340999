#include "core/RegisterControllers.h"

#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/login/QNLoginViewController.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/shell/SideBarViewController.h"
#include "core/shell/TestViewController.h"
#include "ui/ControllerRegistry.h"

namespace core {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<QNLoginViewController>();
    registry.registerClass<QNRegisterViewController>();
    registry.registerClass<QNResetPasswordViewController>();
    registry.registerClass<MyQNSettingViewController>();
    registry.registerClass<SideBarViewController>();
    registry.registerClass<TestViewController>();
}

}  // namespace core
