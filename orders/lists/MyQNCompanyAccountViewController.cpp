/*
 * Loads and shows one order's cash account. viewDidLoad builds the account panel and, above it,
 * the empty-state picture at alpha 0, then asks QN_APP_SCORE_SUM once with the signed-in token and
 * order_header_id. An answer with a yes status and an object result is kept in accountDict_ and
 * handed to the panel. Any other outcome goes through showPicture, which swaps the two views.
 */
#include "orders/lists/MyQNCompanyAccountViewController.h"

#include "core/gateway/ResponseHelper.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Log.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void MyQNCompanyAccountViewController::viewDidLoad() {
    setTitle(kTitle);
    // Reset to an empty object; a refused or failed answer leaves it that way.
    accountDict_ = nlohmann::json::object();
    view()->setBackgroundColor(ui::Color::white());
    NavigationBar::setBackButtonTitle(*this, "");
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    companyAccountView_ = FatherView::create<MyQNOrderAccountView>(ui::Rect(0, 0, w, h - 64));
    companyAccountView_->setButtonBlock(
        ui::weakCallback(this, &MyQNCompanyAccountViewController::companyButtonAction));
    view()->addSubview(companyAccountView_);
    // Added after the panel so it lies on top; alpha 0 keeps it out of sight until showPicture.
    myBGImageView_ = CustomBGImageView::create(ui::Rect(0, 0, w, h - 64));
    myBGImageView_->setAlpha(0);
    view()->addSubview(myBGImageView_);
    accountRequestData();
}

void MyQNCompanyAccountViewController::companyButtonAction(ui::Button& button) {
    // The panel is shared with the balances screen, whose button tops up; this page has no
    // top-up of its own.
    foundation::log("companyButtonAction: tag {}", button.tag());
}

void MyQNCompanyAccountViewController::accountRequestData() {
    auto token = QNRequestManager::sharedManager().accessToken();
    // Without a token or an order identifier nothing is sent, and the empty state shows at once.
    if (!token || order_header_id.empty()) {
        foundation::log("QN_APP_SCORE_SUM: not sent, no order or nobody signed in");
        showPicture();
        return;
    }
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_SCORE_SUM", {{"oauth_token", *token}, {"order_header_id", order_header_id}},
        ui::weakCallback(this, &MyQNCompanyAccountViewController::didAnswer),
        ui::weakCallback(this, &MyQNCompanyAccountViewController::didFail));
}

void MyQNCompanyAccountViewController::didAnswer(const RequestOperation&,
                                                 QNRequestManager::Answer answer) {
    // The result is read only when the status is yes; a null or non-object result counts as a
    // failure.
    const nlohmann::json* results = ResponseHelper::isResponseStatusYes(answer)
                                        ? ResponseHelper::getResultDict(answer)
                                        : nullptr;
    if (!results || !results->is_object()) {
        showPicture();
        return;
    }
    accountDict_ = *results;
    companyAccountView_->setDataWithDictionary(accountDict_);
    myBGImageView_->setAlpha(0);
}

void MyQNCompanyAccountViewController::didFail(const RequestOperation*,
                                               const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    showPicture();
}

void MyQNCompanyAccountViewController::showPicture() {
    myBGImageView_->setAlpha(1);
    companyAccountView_->setAlpha(0);
}
