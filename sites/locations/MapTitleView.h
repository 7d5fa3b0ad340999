#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TapGestureRecognizer.h"

// A call-out panel for a site on the map: picture, name, address and price, reporting taps to
// its block. Kept for the map tab, which shows the platform's call-outs instead.
class MapTitleView : public FatherView {
public:
    explicit MapTitleView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<MapTitleView> create(ui::Rect frame) {
        return FatherView::create<MapTitleView>(frame);
    }

    std::shared_ptr<ui::ImageView> detailImageView;
    std::shared_ptr<ui::Label> nameLable;
    std::shared_ptr<ui::Label> addressLable;
    std::shared_ptr<ui::Label> priceLable;
    std::shared_ptr<ui::TapGestureRecognizer> tap;
    // Gets the view the recogniser sits on.
    std::function<void(ui::View&)> sendViewBlock;

    void tapAction();

protected:
    void initSubViews() override;
};
