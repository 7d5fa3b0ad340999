#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "orders/lists/OrderStatusList.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/WeakDelegate.h"

// The rows of an order's detail page. Each is made new for every request of a cell and filled
// once from the member order record (an empty record before the answer has come).

// What an invoice row's button would report; the row has no button, so nothing does.
class PayActionDelegate : public virtual ui::Delegate {
public:
    virtual ~PayActionDelegate() = default;
    virtual void payAction(ui::Button& button) = 0;
};

// The head: status, order number, place and the lease's two ends (133 high).
class MyQNOrderDetailHeadTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 133;
    MyQNOrderDetailHeadTableViewCell();
    // The status is the last matching text of `statuses` (none: empty); the place is the site
    // name before the first "." of "order_name" (none without one).
    void setDataWithDictionary(const nlohmann::json& order, const OrderStatusList& statuses);

    std::shared_ptr<ui::Label> payStateLable, orderNumberLable, placeLable, startLable, endLable;
};

// The place in full and the order's total to the cent (120 high; 230 on a cancelled order).
class MyQNOrderDetailMiddleTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 120;
    static constexpr double kCancelledHeight = 230;
    MyQNOrderDetailMiddleTableViewCell();
    void setDataWithDictionary(const nlohmann::json& order);

    std::shared_ptr<ui::Label> addressLable, totalLable;
};

// Who booked: a company (its name, licence number, contact and phone) or a person (name,
// phone, identity document type and number) (230 high).
class MyQNOrderDetailFootTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 230;
    MyQNOrderDetailFootTableViewCell();
    // The person's document type shows the text of its code from `identityTypes` (the last
    // match), else the code itself.
    void setDataWithDictionary(const nlohmann::json& order, const nlohmann::json& identityTypes);

    std::shared_ptr<ui::Label> tipNameLable, nameLable, tipTelephoneLable, telephoneLable,
        tipCertifTypeLable, certificateTypeLable, tipCertifNumLable, certifNumLable;
};

// When a cancelled order was cancelled (65 high).
class MyQNOrderDetailCancelTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 65;
    MyQNOrderDetailCancelTableViewCell();
    void setDataWithDictionary(const nlohmann::json& order);

    std::shared_ptr<ui::Label> cancelLable;
};

// The invoice of an unfinished order (70 high): the title, or only the caption when none was
// asked for.
class MyQNUnpaidInvoiceTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kHeight = 70;
    MyQNUnpaidInvoiceTableViewCell();
    void setDataWithDictionary(const nlohmann::json& order);
    void setPayDelegate(PayActionDelegate* delegate) { payDelegate_ = delegate; }
    PayActionDelegate* payDelegate() const { return payDelegate_; }

    std::shared_ptr<ui::Label> invoceLable, nameLable;
    std::shared_ptr<ui::View> lineView2;

private:
    ui::WeakDelegate<PayActionDelegate> payDelegate_;
};
