#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"

// The switch under the office-locations bar: "列表" (tag 10) and "地图" (tag 11), the list's
// selected at first. A tap reports the button to the block; the screen decides what is shown.
class OfficeLocationHeadView : public FatherView {
public:
    static constexpr int kListTag = 10;
    static constexpr int kMapTag = 11;

    explicit OfficeLocationHeadView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<OfficeLocationHeadView> create(ui::Rect frame) {
        return FatherView::create<OfficeLocationHeadView>(frame);
    }

    std::function<void(ui::Button&)> buttonBlock;
    void buttonAction(ui::Control& sender);

protected:
    void initSubViews() override;
};
