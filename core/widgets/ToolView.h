#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"

// The two-button bar over a bottom sheet: Cancel on the left, OK on the right edge of the
// screen. It only reports which button was tapped; the sheet that holds it decides.
class ToolView : public FatherView {
public:
    static constexpr int kCancelTag = 1000;
    static constexpr int kOkTag = 1001;
    static constexpr const char* kCancelKey = "homepage.button.cancel";
    static constexpr const char* kOkKey = "homepage.button.ok";

    using ButtonBlock = std::function<void(ui::Button&)>;

    explicit ToolView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<ToolView> create(ui::Rect frame) {
        return FatherView::create<ToolView>(frame);
    }

    const ButtonBlock& buttonBlock() const { return buttonBlock_; }
    void setButtonBlock(ButtonBlock block) { buttonBlock_ = std::move(block); }

    // Hands the tapped button to the block; without a block a tap does nothing.
    void buttonAction(ui::Control& sender);

protected:
    void initSubViews() override;

private:
    ButtonBlock buttonBlock_;
};
