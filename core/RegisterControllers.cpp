/*
 * Fills the shared ui::ControllerRegistry with the fourteen account, settings and shell screens of
 * the core, so that any of them can later be made from its class name alone.
 */
#include "core/RegisterControllers.h"

#include "core/account/ChangePassWordViewController.h"
#include "core/account/ChangePhoneViewController.h"
#include "core/account/QNLoginViewController.h"
#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/account/UserInfoDetailViewController.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/MyQNFeedbackViewController.h"
#include "core/settings/MyQNSettingViewController.h"
#include "core/settings/SettingViewController.h"
#include "core/settings/SwitchLanguageViewController.h"
#include "core/settings/VersionViewController.h"
#include "core/shell/SideBarViewController.h"
#include "core/shell/TestViewController.h"
#include "ui/ControllerRegistry.h"

namespace core {

void registerControllers() {
    // Bound by reference, so each registration lands in the shared registry that later lookups by
    // name read from.
    auto& registry = ui::ControllerRegistry::shared();
    // Each call adds one class. A new screen of the core needs its own line here, with its header
    // included above, before it can be made by name.
    registry.registerClass<QNLoginViewController>();
    registry.registerClass<QNRegisterViewController>();
    registry.registerClass<QNResetPasswordViewController>();
    registry.registerClass<MyQNSettingViewController>();
    registry.registerClass<UserInfoDetailViewController>();
    registry.registerClass<ChangePhoneViewController>();
    registry.registerClass<ChangePassWordViewController>();
    registry.registerClass<MyQNFeedbackViewController>();
    registry.registerClass<AboutViewController>();
    registry.registerClass<SettingViewController>();
    registry.registerClass<SwitchLanguageViewController>();
    registry.registerClass<VersionViewController>();
    registry.registerClass<SideBarViewController>();
    registry.registerClass<TestViewController>();
}

}  // namespace core
