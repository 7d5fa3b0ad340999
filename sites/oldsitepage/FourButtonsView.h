#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "core/widgets/MianCustomButton.h"

// The older site page's four icon buttons in a 2 x 2 grid: price list (tag 30), amenities
// (31), events (32), floor manager (33). Every tap reports the button to the block.
class FourButtonsView : public FatherView {
public:
    static constexpr int kPriceTag = 30;
    static constexpr int kAmenitiesTag = 31;
    static constexpr int kEventsTag = 32;
    static constexpr int kFloorManagerTag = 33;

    explicit FourButtonsView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<FourButtonsView> create(ui::Rect frame);

    std::function<void(ui::Button&)> buttonBlock;
    void buttonAction(ui::Control& sender);

protected:
    void initSubViews() override;
};
