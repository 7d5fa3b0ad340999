#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The personal cash account as a panel: "个人资金账户余额:" beside the balance, and a top-up
// button at its foot. Make it with FatherView::create<MyQNPersonAccountView>(frame).
class MyQNPersonAccountView : public FatherView {
public:
    static constexpr const char* kCaption = "个人资金账户余额:";
    using TopUpBlock = std::function<void(ui::Button&)>;

    explicit MyQNPersonAccountView(ui::Rect frame) : FatherView(frame) {}

    void setTopUpBlock(TopUpBlock block) { topUpBlock_ = std::move(block); }
    void buttonAction(ui::Button& button);

    const std::shared_ptr<ui::Label>& personAccountLable() const { return personAccountLable_; }
    const std::shared_ptr<ui::Button>& topUpButton() const { return topUpButton_; }

protected:
    void initSubViews() override;

private:
    void didTapTopUp(ui::Control& sender);

    std::shared_ptr<ui::Label> personAccountLable_;
    std::shared_ptr<ui::Button> topUpButton_;
    TopUpBlock topUpBlock_;
};
