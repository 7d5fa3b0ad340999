#include "orders/RegisterControllers.h"

#include "orders/lists/MemberOrderListViewController.h"
#include "orders/lists/MyQNAccountDetailViewController.h"
#include "orders/lists/MyQNCompanyAccountViewController.h"
#include "orders/lists/MyQNOrderDetailViewController.h"
#include "orders/lists/MyQNOrderPayWayViewController.h"
#include "orders/submit/ContractAgreementViewController.h"
#include "orders/submit/PaymentMethodViewController.h"
// Top-up and balances.
#include "orders/balances/ConferenceTopupViewController.h"
#include "orders/balances/MyQNOrderAccountViewController.h"
#include "orders/payment/PayBillViewController.h"
// End of top-up and balances.
#include "orders/submit/SubmitOrderViewController.h"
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
