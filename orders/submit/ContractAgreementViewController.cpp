/*
 * Shows a contract fetched from the gateway in a web page above an agree button.
 * requestContractWithRequestParameters stores the agree callback and posts
 * QN_APP_CONTRACT_AGREEMENT. The answer's contract_content is loaded into the page. Every load,
 * failure and scroll is fed to reading_, whose canAgree decides whether the button is enabled. A
 * tap on agree runs the callback and pops the screen.
 */
#include "orders/submit/ContractAgreementViewController.h"

#include "core/config/AppSettings.h"
#include "core/gateway/ResponseHelper.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

// The page and the button below it share the screen under the bars.
constexpr double kButtonArea = 45;
// Height of the bars, taken off the screen height together with the button area.
constexpr double kBars = 64;

}  // namespace

void ContractAgreementViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    if (title().empty()) setTitle(kTitle);
    double width = ui::Screen::main().width();
    // The page gets the height left after the bars and the button area. A 667-point screen leaves
    // 667 − 64 − 45 = 558 for the page, and the button starts at y 558.
    double height = ui::Screen::main().height() - kBars - kButtonArea;

    contractWebView_ = std::make_shared<web::WebView>(ui::Rect(0, 0, width, height));
    contractWebView_->setName("contractWebView");
    contractWebView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                          ui::AutoresizingFlexibleHeight);
    contractWebView_->setDelegate(this);
    // Without bouncing, the offset reported to reading_ stays within the content rather than
    // running past its end.
    contractWebView_->scrollView()->setBounces(false);
    // Scroll events come to this screen so that didScroll can pass the read position on to
    // reading_.
    contractWebView_->scrollView()->setDelegate(this);
    view()->addSubview(contractWebView_);

    agreeButton_ = PrimaryButton::make(ui::Rect(20, height, width - 40, 40), kAgreeTitle,
                                       PrimaryButton::Disabled::LightGrey);
    agreeButton_->setName("agreeButton");
    agreeButton_->setAutoresizingMask(ui::AutoresizingFlexibleWidth |
                                      ui::AutoresizingFlexibleTopMargin);
    agreeButton_->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &ContractAgreementViewController::agreeContract));
    view()->addSubview(agreeButton_);
    // Sets the button's first state from reading_, which may already hold a failure recorded
    // before the view loaded.
    updateAgreeButton();
}

void ContractAgreementViewController::requestContractWithRequestParameters(
    const nlohmann::json& parameters, AgreeBlock agree) {
    // Stored before the request goes out, so agreeContract finds it whenever the member agrees.
    agreeBlock_ = std::move(agree);
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_CONTRACT_AGREEMENT", parameters,
        ui::weakCallback(this, &ContractAgreementViewController::didAnswer),
        ui::weakCallback(this, &ContractAgreementViewController::didFail));
}

void ContractAgreementViewController::didAnswer(const RequestOperation&,
                                                QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    // An empty answer, a status that is not yes in either case, or results without
    // contract_content all end in noContract.
    if (answer.isEmpty()) return noContract();
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(
            answer, ResponseHelper::StatusCase::EitherCase)) {
        foundation::log("ERROR :{}", answer.code());
        return noContract();
    }
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    auto content = results ? foundation::Json::text(*results, "contract_content") : std::nullopt;
    if (!content) {
        foundation::log("QN_APP_CONTRACT_AGREEMENT: no contract in the results");
        return noContract();
    }
    // The answer may come before the screen is shown; loading the view first makes sure
    // contractWebView_ exists.
    loadViewIfNeeded();
    // The gateway host is passed as the page's base URL, so relative links in the contract resolve
    // against it.
    contractWebView_->loadHTMLString(*content, AppSettings::current()->gatewayHost());
    // A title that is no text leaves the page's own.
    if (auto contractTitle = foundation::Json::text(*results, "contract_title")) {
        setTitle(*contractTitle);
    }
}

void ContractAgreementViewController::didFail(const RequestOperation*,
                                              const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    noContract();
}

void ContractAgreementViewController::noContract() {
    // reading_ records the failure, and the button follows canAgree from then on.
    reading_.pageFailed();
    updateAgreeButton();
}

void ContractAgreementViewController::didFinishLoad(web::WebView& page) {
    const auto& scroll = page.scrollView();
    // The page reports its content and visible heights to reading_ once loaded, before any scroll
    // happens.
    reading_.pageLoaded(scroll->contentSize().height, scroll->bounds().height());
    updateAgreeButton();
}

void ContractAgreementViewController::didFailLoad(web::WebView&, const web::WebError& error) {
    foundation::log("contract page failed: {}", error.message);
    reading_.pageFailed();
    updateAgreeButton();
}

void ContractAgreementViewController::didScroll(ui::ScrollView& scroll) {
    reading_.scrolled(scroll.contentOffset().y, scroll.contentSize().height,
                      scroll.bounds().height());
    updateAgreeButton();
}

void ContractAgreementViewController::didEndDecelerating(ui::ScrollView& scroll) {
    // A fling that ends after the last didScroll reports its resting offset once more.
    didScroll(scroll);
}

void ContractAgreementViewController::updateAgreeButton() {
    // Before viewDidLoad has made the button this does nothing; viewDidLoad calls it again.
    if (!agreeButton_) return;
    agreeButton_->setEnabled(reading_.canAgree());
}

void ContractAgreementViewController::agreeContract() {
    // Checked again here, not only through the button's enabled state.
    if (!reading_.canAgree()) return;
    if (agreeBlock_) agreeBlock_();
    // After the callback runs, the screen removes itself from the stack.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
