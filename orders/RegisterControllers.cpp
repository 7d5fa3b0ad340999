#include "orders/RegisterControllers.h"

#include "orders/ContractAgreementViewController.h"
#include "orders/MemberOrderListViewController.h"
#include "orders/MyQNAccountDetailViewController.h"
#include "orders/MyQNCompanyAccountViewController.h"
#include "orders/MyQNOrderDetailViewController.h"
#include "orders/MyQNOrderPayWayViewController.h"
#include "orders/PaymentMethodViewController.h"
// Top-up and balances.
#include "orders/ConferenceTopupViewController.h"
#include "orders/MyQNOrderAccountViewController.h"
#include "orders/PayBillViewController.h"
// End of top-up and balances.
#include "orders/SubmitOrderViewController.h"
#include "ui/ControllerRegistry.h"

namespace orders {

void registerControllers() {
    auto& registry = ui::ControllerRegistry::shared();
    registry.registerClass<SubmitOrderViewController>();
    registry.registerClass<ContractAgreementViewController>();
    registry.registerClass<PaymentMethodViewController>();
    // Top-up and balances: the member centre opens the balances by name.
    registry.registerClass<MyQNOrderAccountViewController>();
    registry.registerClass<ConferenceTopupViewController>();
    registry.registerClass<PayBillViewController>();
    // End of top-up and balances.

    // The member's order lists (the member centre opens them by name), their detail and
    // pay-way pages, and the pages nothing opens.
    registry.registerClass<MyQNShortRentViewController>();
    registry.registerClass<MyQNLongRentViewController>();
    registry.registerClass<MyQNMeetingViewController>();
    registry.registerClass<MyQNOrderViewController>();
    registry.registerClass<MyQNOrderDetailViewController>();
    registry.registerClass<MyQNOrderPayWayViewController>();
    registry.registerClass<MyQNAccountDetailViewController>();
    registry.registerClass<MyQNCompanyAccountViewController>();
}

}  // namespace orders
