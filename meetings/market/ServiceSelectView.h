#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The header of the marketplace's drop-down: "当前选择方式:", the current choice, and a close
// button reported to the block.
class ServiceSelectView : public FatherView {
public:
    explicit ServiceSelectView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<ServiceSelectView> create(ui::Rect frame) {
        return FatherView::create<ServiceSelectView>(frame);
    }
    std::string typeName() const override { return "ServiceSelectView"; }

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Button> closeButton;
    std::function<void(ui::Button&)> buttonBlock;

    void closeButtonAction(ui::Control& sender);

protected:
    void initSubViews() override;
};
