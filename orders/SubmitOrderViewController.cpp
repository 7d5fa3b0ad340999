/*
 * Holds a booking handed in before display and precomputes its displayed amounts. viewDidLoad only
 * sets the background, the back title and the localized title.
 */
#include "orders/SubmitOrderViewController.h"

#include "core/language/Language.h"
#include "core/shell/NavigationBar.h"
#include "core/util/MoneyFormat.h"

void SubmitOrderViewController::loadOrderTableViewWithOrderData(BookedOrderData data) {
    data_ = std::move(data);
    std::string amount = "¥" + MoneyFormat::twoPlaces(data_.totalPriceCents);
    // Both slots get the same text, so the total and the amount payable match.
    amountPriceArray_ = {amount, amount};
}

void SubmitOrderViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(Language::text(kTitleKey, "submit order"));
}
