#include "orders/RegisterControllers.h"

#include "orders/ContractAgreementViewController.h"
#include "orders/PaymentMethodViewController.h"
#include "orders/SubmitOrderViewController.h"
#include "ui/ControllerRegistry.h"

namespace orders {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<SubmitOrderViewController>();
    registry.registerClass<ContractAgreementViewController>();
    registry.registerClass<PaymentMethodViewController>();
}

}  // namespace orders
