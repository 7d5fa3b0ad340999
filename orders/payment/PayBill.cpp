/*
 * Carries one bill payment from the pay screen's choice to a single result alert. payWithChoice
 * picks a road, and every road first posts QN_APP_PAY_VALIDATE. didValidate then either asks
 * QN_APP_PAY for the wallet's merchant fields or the card's transaction number, or posts
 * QN_APP_ACCOUNT_PAY for a balance. Each request callback is bound to shared_from_this(), so the
 * object outlives its screen until the answer is in. Branches end in
 * showAlertViewAfterPaySuccessWithMessage, whose stored outcome_ is what didCloseResult reports.
 * The wallet road reads projectName_ and orderAmountCents_, which payWithAliPayByBillId sets
 * before validation starts.
 */
#include "orders/payment/PayBill.h"

#include <functional>

#include "core/alerts/MessageAlert.h"
#include "core/config/AppSettings.h"
#include "core/gateway/ResponseHelper.h"
#include "core/platformlibs/WalletApi.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "orders/payment/PaymentType.h"
#include "orders/payment/RSADataSigner.h"
#include "orders/payment/SecretText.h"
#include "orders/payment/UnionPay.h"
#include "orders/payment/WalletOrder.h"
#include "ui/WeakCallback.h"

namespace {

// The QN_APP_PAY result field holding the key that signs the wallet order; takeSigningKey removes
// it from the result.
constexpr const char* kSigningKey = "rsa_pri_key";

// Only these two types reach QN_APP_ACCOUNT_PAY; a type that is neither wallet, card nor balance
// ends in a failure alert in didValidate.
bool isBalance(const std::string& payType) {
    return payType == PaymentType::kPersonalAccount || payType == PaymentType::kCompanyAccount;
}

// A merchant value as the wallet order writes it: texts as they are, numbers as digits.
std::optional<std::string> merchantValue(const nlohmann::json& info, const char* key) {
    // Only strings and integers count, so a float, boolean, object or null gives no value; text
    // that comes out empty gives none too, and the wallet road then stops with missingMerchant.
    const nlohmann::json* value = foundation::Json::member(info, key);
    if (!value || !(value->is_string() || value->is_number_integer())) return std::nullopt;
    std::string text = foundation::Json::labelText(*value);
    if (text.empty()) return std::nullopt;
    return text;
}

// Moves the key's text out of the pay information (its buffer with it) and drops the key.
std::string takeSigningKey(nlohmann::json& info) {
    std::string key;
    if (auto* text = foundation::Json::member(info, kSigningKey); text && text->is_string()) {
        // std::move hands the key's text to the returned string instead of leaving a second copy
        // in the JSON.
        key = std::move(text->get_ref<std::string&>());
    }
    // Erased whether or not it was a string, so the info later searched for merchant fields no
    // longer carries the key.
    info.erase(kSigningKey);
    return key;
}

// The text a balance payment's answer tells the member, when it has one: only then has the
// gateway said that it took the money.
std::optional<std::string> payInfoOf(const GatewayAnswer& answer) {
    // The status is checked first: a refused answer yields nothing even when it carries pay_info.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return std::nullopt;
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    auto text = results ? foundation::Json::text(*results, "pay_info") : std::nullopt;
    // An empty pay_info counts as none, so a "Y" with "" sends didPayFromAccount on to
    // askAboutBill instead of reporting success.
    if (!text || text->empty()) return std::nullopt;
    return text;
}

// An error code as the log may show it: only a number can hold no part of a secret.
std::string codeForLog(const nlohmann::json& code) {
    // Only all-digit codes of at most 12 characters appear as they are: 1001 or "1001" logs
    // "1001", while "E12", a 13-digit code or a boolean logs "(not a number)", and null logs
    // "none".
    constexpr size_t kLongestCode = 12;
    if (code.is_null()) return "none";
    std::string text = foundation::Json::labelText(code);
    bool digits = !text.empty() && text.size() <= kLongestCode &&
                  text.find_first_not_of("0123456789") == std::string::npos;
    return code.is_boolean() || !digits ? "(not a number)" : text;
}

}  // namespace

// Every other type, the two balances and unknown types alike, goes straight to validation;
// didValidate decides afterwards whether that type can be paid at all.
void PayBill::payWithChoice(const Choice& choice) {
    if (choice.payType == PaymentType::kAlipay) {
        payWithAliPayByBillId(choice.billId, choice.subject, choice.amountCents);
    } else if (choice.payType == PaymentType::kUnionPay) {
        payWithUnionPayByBillId(choice.billId, choice.from);
    } else {
        checkIsBillPayValidateWithBillId(choice.billId, choice.payType);
    }
}

void PayBill::payWithAliPayByBillId(const std::string& billId, std::optional<std::string> subject,
                                    std::optional<int64_t> amountCents) {
    // Both are stored before the amount check, so the getters show the last attempt even when it
    // is refused; didGetPayInfo builds the wallet order from these two fields.
    projectName_ = std::move(subject);
    orderAmountCents_ = amountCents;
    // The wallet would show and charge whatever the order says: no order without the amount.
    if (!amountCents || *amountCents <= 0) {
        foundation::log("payWithAliPayByBillId: no amount to pay for the bill");
        showAlertViewAfterPaySuccessWithMessage(PayOutcome::failed());
        return;
    }
    checkIsBillPayValidateWithBillId(billId, PaymentType::kAlipay);
}

void PayBill::payWithUnionPayByBillId(const std::string& billId,
                                      const std::shared_ptr<ui::ViewController>& from) {
    // Kept weakly: if the presenting screen is gone when the card starts, lock() hands startPay a
    // null screen.
    billFromViewController_ = from;
    checkIsBillPayValidateWithBillId(billId, PaymentType::kUnionPay);
}

void PayBill::checkIsBillPayValidateWithBillId(const std::string& billId,
                                               const std::string& payType) {
    // billId and payType are bound into the success call, and both callbacks hold a shared_ptr to
    // this payment until the request answers.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_PAY_VALIDATE", {{"bill_id", billId}},
        std::bind_front(&PayBill::didValidate, shared_from_this(), billId, payType),
        std::bind_front(&PayBill::didFail, shared_from_this()));
}

bool PayBill::toldRefusal(const GatewayAnswer& answer) {
    // A "Y" status returns false without touching the alert, so the caller continues; any other
    // status makes this refusal the payment's final alert.
    if (ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return false;
    foundation::log("ERROR :{}", answer.code());
    showAlertViewAfterPaySuccessWithMessage(PayOutcome::refused(answer));
    return true;
}

void PayBill::didValidate(std::string billId, std::string payType, const RequestOperation&,
                          QNRequestManager::Answer answer) {
    foundation::log("SERVICE_PAY_VALIDATE responseObject = {}", answer.logText());
    if (toldRefusal(answer)) return;
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    // Missing results, or a validate_status other than exactly "Y" (absent or "N", for example),
    // is told as not payable without any further request.
    if (!results || foundation::Json::text(*results, "validate_status") != "Y") {
        showAlertViewAfterPaySuccessWithMessage(PayOutcome::notPayable());
        return;
    }
    if (payType == PaymentType::kAlipay || payType == PaymentType::kUnionPay) {
        getPayInfoByType(payType, billId);
    } else if (isBalance(payType)) {
        payWithAccountByAccountType(payType, billId);
    } else {
        foundation::log("checkIsBillPayValidateWithBillId: no way to pay with \"{}\"", payType);
        showAlertViewAfterPaySuccessWithMessage(PayOutcome::failed());
    }
}

void PayBill::getPayInfoByType(const std::string& payType, const std::string& billId) {
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_PAY",
        {{"defaultbank", ""}, {"pay_type", payType}, {"bill_id", billId}, {"source_system", "APP"}},
        std::bind_front(&PayBill::didGetPayInfo, shared_from_this(), payType, billId),
        std::bind_front(&PayBill::didFail, shared_from_this()));
}

void PayBill::didGetPayInfo(std::string payType, std::string billId, const RequestOperation&,
                            QNRequestManager::Answer answer) {
    nlohmann::json* results = ResponseHelper::getResultDict(answer);
    // The key is taken before the status check, so on every path, refusal included, it lives only
    // in SecretText and no longer in the results.
    SecretText key(results ? takeSigningKey(*results) : std::string());
    // The answer carries the signing key, or the card's transaction number, wherever a gateway
    // put them: no text of it reaches the log, only whether it was taken.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        foundation::log("QN_APP_PAY refused, error code {}", codeForLog(answer.code()));
        showAlertViewAfterPaySuccessWithMessage(PayOutcome::refused(answer));
        return;
    }
    foundation::log("QN_APP_PAY answered for the bill {}", billId);
    static const nlohmann::json kNone = nlohmann::json::object();
    // Without results the lookups below run on an empty object and simply find nothing.
    const nlohmann::json& info = results ? *results : kNone;
    if (payType == PaymentType::kAlipay) {
        // merchantValue runs once here to check and again in the order below to fill the same two
        // fields.
        if (key.empty() || !merchantValue(info, "partner_id") ||
            !merchantValue(info, "seller_id")) {
            showAlertViewAfterPaySuccessWithMessage(PayOutcome::missingMerchant());
            return;
        }
        WalletOrder order{
            .partner = merchantValue(info, "partner_id"),
            .sellerId = merchantValue(info, "seller_id"),
            .outTradeNo = billId,
            .subject = projectName_,
            .totalFeeCents = orderAmountCents_,
            .notifyUrl = foundation::Json::text(info, "return_url"),
            .showUrl = AppSettings::current()->walletShowUrl(),
        };
        // orderText decides whether the collected fields, such as a missing subject or notify URL,
        // still make an acceptable order.
        auto text = order.orderText();
        if (!text) {
            foundation::log("pay: the wallet order is refused: {}", text.error().reason);
            showAlertViewAfterPaySuccessWithMessage(PayOutcome::failed());
            return;
        }
        auto signature = RSADataSigner::signString(*text, key);
        // Wiped right after signing and before the result is checked, so the key is cleared
        // whether or not signing succeeded.
        key.wipe();
        if (!signature) {
            foundation::log("pay: the wallet order is not signed: {}", signature.error().reason);
            showAlertViewAfterPaySuccessWithMessage(PayOutcome::failed());
            return;
        }
        // The wallet's return arrives in didPayInWallet, bound to shared_from_this so the payment
        // lasts until the wallet comes back.
        WalletApi::current()->payOrder(
            WalletOrder::signedOrder(*text, *signature), AppSettings::current()->urlScheme(),
            std::bind_front(&PayBill::didPayInWallet, shared_from_this()));
        return;
    }
    // Only the wallet and card roads reach this method, so this is the card road, which has no use
    // for the key.
    key.wipe();
    auto transactionNumber = foundation::Json::text(info, "tn");
    // A missing or empty tn gives the card nothing to start with; the member sees a failure alert
    // instead.
    if (!transactionNumber || transactionNumber->empty()) {
        foundation::log("getPayInfoByType: no transaction number for the card");
        showAlertViewAfterPaySuccessWithMessage(PayOutcome::failed());
        return;
    }
    unionStartPay(*transactionNumber);
}

void PayBill::unionStartPay(const std::string& transactionNumber) {
    // The plug-in holds its delegate weakly: the payment keeps itself until the card reports.
    awaitingCard_ = shared_from_this();
    // The plug-in gets this as a raw delegate; awaitingCard_ is what keeps the object alive until
    // unionPayResult runs.
    UnionPay::startPay(transactionNumber, UnionPay::kMode, billFromViewController_.lock(), this);
}

void PayBill::unionPayResult(const std::string& result) {
    // Moving awaitingCard_ out clears the self-reference, while keep holds the object to the end
    // of this call so the alert is shown from a live payment.
    auto keep = std::move(awaitingCard_);  // to the end of this call
    foundation::log("unionPayResult: {}", result);
    showAlertViewAfterPaySuccessWithMessage(PayOutcome::card(result));
}

void PayBill::didPayInWallet(const nlohmann::json& resultDic) {
    foundation::log("result = {}", resultDic);
    foundation::log("memo = {}", foundation::Json::labelText(resultDic, "memo"));
    // A missing resultStatus becomes "", and PayOutcome::wallet decides what that means for
    // success.
    showAlertViewAfterPaySuccessWithMessage(
        PayOutcome::wallet(foundation::Json::text(resultDic, "resultStatus").value_or("")));
}

void PayBill::payWithAccountByAccountType(const std::string& payType, const std::string& billId) {
    // A transport failure goes to its own handler because a lost answer may still have moved
    // money, unlike the plain didFail of the other requests.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_ACCOUNT_PAY",
        {{"pay_type", payType}, {"bill_id", billId}, {"source_system", "APP"}},
        std::bind_front(&PayBill::didPayFromAccount, shared_from_this(), billId),
        std::bind_front(&PayBill::didFailToPayFromAccount, shared_from_this(), billId));
}

void PayBill::didPayFromAccount(std::string billId, const RequestOperation&,
                                QNRequestManager::Answer answer) {
    foundation::log("SERVICE_ACCOUNT_PAY responseObject === {}", answer.logText());
    if (answer.refused()) {
        // refused() is already known here, so toldRefusal only logs and shows the refusal; its
        // return value adds nothing.
        toldRefusal(answer);
        return;
    }
    if (auto payInfo = payInfoOf(answer)) {
        showAlertViewAfterPaySuccessWithMessage(PayOutcome::balancePaid(*payInfo));
        return;
    }
    // A "Y" without pay_info: the account is consulted, with failed() as the outcome to show if
    // the bill turns out still payable, and Came since an answer did arrive.
    askAboutBill(billId, PayOutcome::failed(), PaymentAnswer::Came);
}

void PayBill::didFailToPayFromAccount(std::string billId, const RequestOperation*,
                                      const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    // Refused at the door, the request took no money; lost on the way back, it may have.
    if (!foundation::mayHaveArrived(error)) {
        showAlertViewAfterPaySuccessWithMessage(PayOutcome::unreachable(error));
        return;
    }
    // An error that may still be under way is marked NeverCame, which later skips revalidation and
    // ends in unknown rather than a possibly stale "still payable".
    askAboutBill(
        billId, PayOutcome::unreachable(error),
        foundation::mayStillBeUnderWay(error) ? PaymentAnswer::NeverCame : PaymentAnswer::Came);
}

void PayBill::askAboutBill(const std::string& billId, PayOutcome ifPayable,
                           PaymentAnswer paymentAnswer) {
    foundation::log("QN_APP_ACCOUNT_PAY left the bill {} unsettled: asking the gateway's record",
                    billId);
    // The request body is empty; fromMovements looks for a payment of billId in whatever movements
    // come back.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_SCORE_DETAIL", nlohmann::json::object(),
        std::bind_front(&PayBill::didReadMovements, shared_from_this(), billId,
                        std::move(ifPayable), paymentAnswer),
        std::bind_front(&PayBill::didFailToAskAboutBill, shared_from_this()));
}

void PayBill::didReadMovements(std::string billId, PayOutcome ifPayable,
                               PaymentAnswer paymentAnswer, const RequestOperation&,
                               QNRequestManager::Answer answer) {
    // fromMovements gives a value only when the movements say something about this bill; a value
    // whose success is false is logged as not readable.
    if (auto told = PayOutcome::fromMovements(answer, billId)) {
        foundation::log("the account movements tell of the bill {}: {}", billId,
                        told->success ? "paid" : "not readable");
        showAlertViewAfterPaySuccessWithMessage(std::move(*told));
        return;
    }
    foundation::log("the account movements hold no payment of the bill {}", billId);
    // A payment still under way may land after any answer about the bill: not known yet.
    if (paymentAnswer == PaymentAnswer::NeverCame) {
        showAlertViewAfterPaySuccessWithMessage(PayOutcome::unknown());
        return;
    }
    // The bill is validated again, and didAskAboutBill lets fromBillRecord choose between
    // ifPayable and other outcomes from the record.
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_PAY_VALIDATE", {{"bill_id", billId}},
        std::bind_front(&PayBill::didAskAboutBill, shared_from_this(), std::move(ifPayable)),
        std::bind_front(&PayBill::didFailToAskAboutBill, shared_from_this()));
}

void PayBill::didAskAboutBill(PayOutcome ifPayable, const RequestOperation&,
                              QNRequestManager::Answer answer) {
    foundation::log("SERVICE_PAY_VALIDATE responseObject = {}", answer.logText());
    showAlertViewAfterPaySuccessWithMessage(
        PayOutcome::fromBillRecord(answer, std::move(ifPayable)));
}

// A follow-up question that fails tells unknown, not unreachable, because the payment itself may
// have gone through.
void PayBill::didFailToAskAboutBill(const RequestOperation*, const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    showAlertViewAfterPaySuccessWithMessage(PayOutcome::unknown());
}

void PayBill::didFail(const RequestOperation*, const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    showAlertViewAfterPaySuccessWithMessage(PayOutcome::unreachable(error));
}

void PayBill::showAlertViewAfterPaySuccessWithMessage(PayOutcome outcome) {
    // The title is read before outcome is moved into outcome_; each call overwrites outcome_, so
    // isPaySuccess reflects the last alert shown.
    std::string title = outcome.alertTitle();
    outcome_ = std::move(outcome);
    MessageAlert::show("", {.title = std::move(title),
                            .button = "确定",
                            .onOk = ui::weakCallback(this, &PayBill::didCloseResult),
                            .plainButton = true});
}

void PayBill::didCloseResult() {
    // delegate_ is weak: a pay screen that is already gone hears nothing.
    if (auto delegate = delegate_.lock()) delegate->afterPayIsSuccess(isPaySuccess());
}
