#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The bar of three tabs above the vendor list: category, city and filter, each with its
// caption, a drop-down arrow and the current choice under it. A tap reports the tab's button to
// the block; the screen opens the drop-down and finds the buttons and captions by tag.
class ServiceTopSelectView : public FatherView {
public:
    static constexpr int kButtonTag = 100;   // + the tab's index
    static constexpr int kCaptionTag = 200;  // + the tab's index
    static constexpr int kTabCount = 3;

    explicit ServiceTopSelectView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<ServiceTopSelectView> create(ui::Rect frame) {
        return FatherView::create<ServiceTopSelectView>(frame);
    }
    std::string typeName() const override { return "ServiceTopSelectView"; }

    std::shared_ptr<ui::Label> typeLable;
    std::shared_ptr<ui::Label> cityLable;
    std::shared_ptr<ui::Label> selectLable;
    std::function<void(ui::Button&)> buttonBlock;

    void buttonAction(ui::Control& sender);
    // The value label of the tab at `index` (0 category, 1 city, 2 filter).
    const std::shared_ptr<ui::Label>& valueLabel(int index) const;
    // A tab whose list answered nothing: it no longer reacts, its caption turns grey and its
    // value reads `text`.
    void disableTab(int index, const std::string& text);

protected:
    void initSubViews() override;
};
