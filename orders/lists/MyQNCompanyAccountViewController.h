#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "orders/balances/MyQNOrderAccountView.h"
#include "ui/Button.h"
#include "ui/ViewController.h"

// "现金账户": the cash account of one order (what was paid, its deposit, the meeting hours and
// prints that come with it), asked once by the order's identifier. The panel's top-up button
// does nothing here. Nothing opens the page: the order detail's bar button that would is never
// put in its bar.
class MyQNCompanyAccountViewController : public ui::ViewController {
public:
    static constexpr const char* kTitle = "现金账户";

    // Set by the opener before the push.
    std::string order_header_id;

    const nlohmann::json& accountDict() const { return accountDict_; }
    const std::shared_ptr<MyQNOrderAccountView>& companyAccountView() const {
        return companyAccountView_;
    }
    const std::shared_ptr<CustomBGImageView>& myBGImageView() const { return myBGImageView_; }

    // The panel's button: only its tag is read.
    void companyButtonAction(ui::Button& button);

protected:
    void viewDidLoad() override;

private:
    void accountRequestData();
    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);
    void didFail(const RequestOperation*, const foundation::Error& error);
    void showPicture();

    nlohmann::json accountDict_ = nlohmann::json::object();
    std::shared_ptr<MyQNOrderAccountView> companyAccountView_;
    std::shared_ptr<CustomBGImageView> myBGImageView_;
};
