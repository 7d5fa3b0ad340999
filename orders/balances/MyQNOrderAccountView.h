#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"
#include "ui/Label.h"

// One cash account of the member's company as a panel: the cash balance, the deposit, the free
// and remaining meeting-room hours and prints, and a top-up button at its foot. The values show
// as the gateway gives them (ValueText: no unit, no sign, nothing rounded; a null value
// leaves its label empty). The panel keeps no account data: each fill overwrites the six labels.
// Make it with FatherView::create<MyQNOrderAccountView>(frame).
class MyQNOrderAccountView : public FatherView {
public:
    static constexpr int kTopUpButtonTag = 11;
    using ButtonBlock = std::function<void(ui::Button&)>;

    explicit MyQNOrderAccountView(ui::Rect frame);

    // "account_val", "deposit_val", "mr_total", "mr_val", "print_total" and "print_val".
    void setDataWithDictionary(const nlohmann::json& account);
    // What the top-up button does; the owner sets it and hands its screen in weakly.
    void setButtonBlock(ButtonBlock block) { buttonBlock_ = std::move(block); }
    void buttonAction(ui::Button& button);

    const std::shared_ptr<ui::Label>& accountBalanceLable() const { return accountBalanceLable_; }
    const std::shared_ptr<ui::Label>& depositBalanceLable() const { return depositBalanceLable_; }
    const std::shared_ptr<ui::Label>& roomFreeHourLable() const { return roomFreeHourLable_; }
    const std::shared_ptr<ui::Label>& roomRemainHourLable() const { return roomRemainHourLable_; }
    const std::shared_ptr<ui::Label>& printFreeLable() const { return printFreeLable_; }
    const std::shared_ptr<ui::Label>& printRemainLable() const { return printRemainLable_; }
    const std::shared_ptr<ui::Button>& topUpButton() const { return topUpButton_; }

protected:
    void initSubViews() override;

private:
    void didTapTopUp(ui::Control& sender);

    std::shared_ptr<ui::Label> accountBalanceLable_;
    std::shared_ptr<ui::Label> depositBalanceLable_;
    std::shared_ptr<ui::Label> roomFreeHourLable_;
    std::shared_ptr<ui::Label> roomRemainHourLable_;
    std::shared_ptr<ui::Label> printFreeLable_;
    std::shared_ptr<ui::Label> printRemainLable_;
    std::shared_ptr<ui::Button> topUpButton_;
    ButtonBlock buttonBlock_;
};
