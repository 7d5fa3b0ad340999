#pragma once

#include <array>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "orders/balances/TopupAmount.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// "充值": puts money into the personal or the company cash account. The member picks one of
// four suggested amounts or types one; "Next" asks the gateway for a top-up bill
// (QN_APP_SCORE_RECHARGE) and opens the pay screen with it. The balance shown is the one handed
// over on opening; nothing here refreshes it. A refused top-up says so even when the member has
// left the screen meanwhile.
class ConferenceTopupViewController : public ui::ViewController, private ui::TextFieldDelegate {
public:
    static constexpr const char* kTitle = "充值";

    // Called before the push: the balance as the gateway gave it and which account to top up.
    // Without a call the screen shows a balance of 0.0 and tops up the personal account.
    void topupAccountWithBalance(nlohmann::json balance, bool personal);

    // A suggestion button (tags 100 to 103).
    void changeReadyTopupMoney(ui::Control& sender);
    // "Next".
    void selectNextButton();
    // Asks for the top-up bill of the amount chosen.
    void conferenceScoreRechage();

    bool isPersonalAccount() const { return isPersonalAccount_; }
    const std::optional<nlohmann::json>& accountBalance() const { return accountBalance_; }
    const TopupAmount& amount() const { return amount_; }
    bool isRecharging() const { return recharging_; }
    const std::shared_ptr<ui::Label>& balancePriceLabel() const { return balancePriceLabel_; }
    const std::shared_ptr<ui::TextField>& enterMoneyFiled() const { return enterMoneyFiled_; }
    const std::shared_ptr<ui::Button>& suggestionButton(int tag) const;
    const std::shared_ptr<ui::Button>& nextButton() const { return nextButton_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    static void didAnswerRecharge(ui::WeakHandle<ConferenceTopupViewController> screen,
                                  const RequestOperation&, QNRequestManager::Answer answer);
    void openPayScreen(const nlohmann::json& bill);
    void rechargeEnded() { recharging_ = false; }
    void didFailRecharge(const RequestOperation*, const foundation::Error& error);
    void markSuggestion(int tag, bool selected);

    void didBeginEditing(ui::TextField& field) override;
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                       const std::string& replacement) override;
    bool shouldReturn(ui::TextField& field) override;

    std::optional<nlohmann::json> accountBalance_;
    bool isPersonalAccount_ = true;
    TopupAmount amount_;
    bool recharging_ = false;

    std::shared_ptr<ui::Label> balancePriceLabel_;
    std::array<std::shared_ptr<ui::Button>, TopupAmount::kSuggestionCount> suggestionButtons_;
    std::shared_ptr<ui::TextField> enterMoneyFiled_;
    std::shared_ptr<ui::Button> nextButton_;
};
