#include "orders/RegisterControllers.h"

#include "orders/SubmitOrderViewController.h"
#include "ui/ControllerRegistry.h"

namespace orders {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<SubmitOrderViewController>();
}

}  // namespace orders
