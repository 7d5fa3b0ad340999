#pragma once

#include <cstdint>
#include <memory>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/SegmentedControl.h"
#include "orders/balances/AccountBalances.h"
#include "orders/balances/MyQNOrderAccountView.h"
#include "orders/balances/MyQNPersonAccountView.h"
#include "ui/ProgressHUD.h"
#include "ui/ViewController.h"

// "我的账号": the member's personal and company cash accounts, one segment each. A segment asks
// for its balance each time it is chosen and shows it in its own panel, whose top-up button
// opens the top-up screen with that balance. Each segment keeps its own answer
// (AccountBalances), and only the segment shown decides what shows: an answer for the other
// segment, or one overtaken by a newer request of its own, changes nothing in sight.
class MyQNOrderAccountViewController : public ui::ViewController {
public:
    static constexpr const char* kTitle = "我的账号";
    static constexpr int kIgnoredButtonTag = 10;

    void segmentContolAction(ui::Control& sender);
    void personAccountRequestData();
    void companyAccountRequestData();
    void personTopUPButton(ui::Button& button);
    void companyButtonAction(ui::Button& button);

    AccountSegment shownSegment() const { return shown_; }
    const AccountBalances& balances() const { return balances_; }
    const std::shared_ptr<SegmentedControl>& segmentControl() const { return segmentControl_; }
    const std::shared_ptr<MyQNPersonAccountView>& personAccountView() const {
        return personAccountView_;
    }
    const std::shared_ptr<MyQNOrderAccountView>& companyAccountView() const {
        return companyAccountView_;
    }
    const std::shared_ptr<CustomBGImageView>& myBGImageView() const { return myBGImageView_; }

protected:
    void viewDidLoad() override;

private:
    void createBackgroundImageWhenWithoutData();
    void initSegmentControl();
    void initPersonAccountView();
    void initCompanyAccountView();

    // Sends one balance request of `segment`; without a token nothing is sent.
    void requestBalance(AccountSegment segment);
    void didAnswer(AccountSegment segment, uint64_t ticket,
                   const std::shared_ptr<ui::ProgressHUD>& overlay, const RequestOperation&,
                   QNRequestManager::Answer answer);
    void didFail(AccountSegment segment, uint64_t ticket,
                 const std::shared_ptr<ui::ProgressHUD>& overlay, const RequestOperation*,
                 const foundation::Error& error);
    // Shows the segment's panel, or the empty-state picture in its place, when it is in sight.
    void showBalance(AccountSegment segment, bool available);
    void openTopUp(AccountSegment segment);

    AccountBalances balances_;
    AccountSegment shown_ = AccountSegment::Personal;
    std::shared_ptr<SegmentedControl> segmentControl_;
    std::shared_ptr<MyQNPersonAccountView> personAccountView_;
    std::shared_ptr<MyQNOrderAccountView> companyAccountView_;
    std::shared_ptr<CustomBGImageView> myBGImageView_;
};
