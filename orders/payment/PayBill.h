#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/platformlibs/CardPaymentApi.h"
#include "orders/payment/PayBillDelegate.h"
#include "orders/payment/PayOutcome.h"

namespace ui {
class ViewController;
}  // namespace ui

// One payment of one bill, made by a pay screen for each tap on a way to pay.
//
// Every road asks the gateway first whether the bill may be paid (QN_APP_PAY_VALIDATE), then
// pays: through the wallet app (QN_APP_PAY gives the merchant fields and a signing key; the
// order is signed and handed to the wallet library), through the card plug-in (QN_APP_PAY gives
// a transaction number), or from the personal or company balance (QN_APP_ACCOUNT_PAY). Every
// road ends in one result alert, and closing it tells the delegate whether the bill was paid:
// a refusal, a failure of the gateway, the wallet or the card, and a payment that cannot even
// begin all end there, so the pay screen never waits for nothing. A balance payment is told as
// the gateway recorded it: an answer that does not settle it (a "Y" without its text, a lost or
// unreadable answer) is followed by the question whether the member's account movements hold a
// payment of the bill (QN_APP_SCORE_DETAIL), and only such a payment is told as paid.
//
// The pay screen holds the PayBill, and a payment under way holds itself until its result alert
// shows (every answer, the wallet's return and the card's report keep it): the member hears what
// became of a payment whether or not its screen is still there. The PayBill holds its delegate
// and the presenting screen weakly, and the alert holds the PayBill weakly, so closing the alert
// of a payment whose screen has gone tells nobody. Main thread only.
class PayBill : public CardPaymentResultDelegate, public ui::SharedDelegate<PayBill> {
public:
    static std::shared_ptr<PayBill> create() { return std::make_shared<PayBill>(); }

    void setDelegate(PayBillDelegate* delegate) { delegate_ = delegate; }

    // The way a member chose on a pay screen, by its "pay_type".
    struct Choice {
        std::string payType;
        std::string billId;
        std::optional<std::string> subject;        // the wallet's name of the order
        std::optional<int64_t> amountCents;        // the wallet's amount
        std::shared_ptr<ui::ViewController> from;  // the card's screen shows over it
    };
    // The one entry of the pay screens: the wallet road, the card road, or for a balance the
    // validation that begins it.
    void payWithChoice(const Choice& choice);

    // The wallet road. `subject` names the order in the wallet (left out when none); the amount
    // is the bill's, in cents: without a known amount above zero no payment begins.
    void payWithAliPayByBillId(const std::string& billId, std::optional<std::string> subject,
                               std::optional<int64_t> amountCents);
    // The card road; the plug-in shows its screen over `from`.
    void payWithUnionPayByBillId(const std::string& billId,
                                 const std::shared_ptr<ui::ViewController>& from);
    // Validation, the first step of every road, and the entry of the two balance roads.
    void checkIsBillPayValidateWithBillId(const std::string& billId, const std::string& payType);

    // What the member was told last (none before the alert); for the screens' tests.
    const std::optional<PayOutcome>& outcome() const { return outcome_; }
    bool isPaySuccess() const { return outcome_ && outcome_->success; }
    const std::optional<std::string>& projectName() const { return projectName_; }
    std::optional<int64_t> orderAmountCents() const { return orderAmountCents_; }

    // The card plug-in's report.
    void unionPayResult(const std::string& result) override;

private:
    void didValidate(std::string billId, std::string payType, const RequestOperation&,
                     QNRequestManager::Answer answer);
    void getPayInfoByType(const std::string& payType, const std::string& billId);
    void didGetPayInfo(std::string payType, std::string billId, const RequestOperation&,
                       QNRequestManager::Answer answer);
    void pay(const nlohmann::json& payInfo, const std::string& billId);
    void unionStartPay(const std::string& transactionNumber);
    void didPayInWallet(const nlohmann::json& resultDic);
    void payWithAccountByAccountType(const std::string& payType, const std::string& billId);
    void didPayFromAccount(std::string billId, const RequestOperation&,
                           QNRequestManager::Answer answer);
    void didFailToPayFromAccount(std::string billId, const RequestOperation*,
                                 const foundation::Error& error);
    // Whether a balance payment's answer came back, or never came whole (lost, timed out), so
    // that the gateway may still be carrying the payment out.
    enum class PaymentAnswer { Came, NeverCame };
    // A balance payment's answer left open whether the bill was paid: the member's account
    // movements are asked once for a payment of the bill, which is told paid only when they hold
    // one. Without one, a payment whose answer came has the bill's validation asked once more:
    // still payable, the member hears `ifPayable` (the failure the answer was). Anything else,
    // and a payment that may still land, is told as not known yet.
    void askAboutBill(const std::string& billId, PayOutcome ifPayable, PaymentAnswer answer);
    void didReadMovements(std::string billId, PayOutcome ifPayable, PaymentAnswer paymentAnswer,
                          const RequestOperation&, QNRequestManager::Answer answer);
    void didAskAboutBill(PayOutcome ifPayable, const RequestOperation&,
                         QNRequestManager::Answer answer);
    void didFailToAskAboutBill(const RequestOperation*, const foundation::Error& error);
    void didFail(const RequestOperation*, const foundation::Error& error);

    void showAlertViewAfterPaySuccessWithMessage(PayOutcome outcome);
    // A refused answer (status not "Y") is logged with its code and told; true when it was.
    bool toldRefusal(const GatewayAnswer& answer);
    // The result alert closed: the delegate hears whether the bill was paid.
    void didCloseResult();

    ui::WeakDelegate<PayBillDelegate> delegate_;
    std::weak_ptr<ui::ViewController> billFromViewController_;
    std::optional<std::string> projectName_;
    std::optional<int64_t> orderAmountCents_;
    std::optional<PayOutcome> outcome_;
    // Set while the card plug-in, which holds its delegate weakly, has the payment.
    std::shared_ptr<PayBill> awaitingCard_;
};
