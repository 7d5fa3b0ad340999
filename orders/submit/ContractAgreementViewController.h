#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "orders/submit/ContractReading.h"
#include "ui/Button.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/ViewController.h"
#include "web/WebView.h"
#include "web/WebViewDelegate.h"

// The lease contract the gateway writes for the order being submitted (QN_APP_CONTRACT_AGREEMENT
// with the contract variant of the order parameters), shown as a page with "我同意" below it.
// The button can be used once the end of the contract has been in view (at once for a contract
// that fits the page); a contract that did not come, or a page that failed, can never be agreed
// to. Agreeing runs the callback of order submission and closes the page; leaving by the back
// button agrees to nothing.
class ContractAgreementViewController : public ui::ViewController,
                                        private web::WebViewDelegate,
                                        private ui::ScrollViewDelegate {
public:
    static constexpr const char* kTitle = "租赁合同";
    static constexpr const char* kAgreeTitle = "我同意";

    using AgreeBlock = std::function<void()>;

    // Keeps the callback and asks for the contract; called once, before the push.
    void requestContractWithRequestParameters(const nlohmann::json& parameters, AgreeBlock agree);
    // The button's action.
    void agreeContract();

    const std::shared_ptr<web::WebView>& contractWebView() const { return contractWebView_; }
    const std::shared_ptr<ui::Button>& agreeButton() const { return agreeButton_; }
    const ContractReading& reading() const { return reading_; }

protected:
    void viewDidLoad() override;

private:
    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);
    void didFail(const RequestOperation*, const foundation::Error& error);
    // The contract did not come: nothing to read, nothing to agree to.
    void noContract();
    void updateAgreeButton();

    // web::WebViewDelegate
    void didFinishLoad(web::WebView& page) override;
    void didFailLoad(web::WebView& page, const web::WebError& error) override;
    // ui::ScrollViewDelegate
    void didScroll(ui::ScrollView& scroll) override;
    void didEndDecelerating(ui::ScrollView& scroll) override;

    std::shared_ptr<web::WebView> contractWebView_;
    std::shared_ptr<ui::Button> agreeButton_;
    AgreeBlock agreeBlock_;
    ContractReading reading_;
};
