#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// The older site page's photo strip: one picture with two caption labels at its bottom; a tap
// on the picture reports the picture's view to the block.
class OfficeLocationTopView : public FatherView {
public:
    explicit OfficeLocationTopView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<OfficeLocationTopView> create(ui::Rect frame);

    std::shared_ptr<ui::ImageView> topImageView;
    std::shared_ptr<ui::Label> priceLable;
    std::shared_ptr<ui::Label> numberLable;
    std::function<void(ui::View&)> tapBlock;

    void topViewTapAction();

protected:
    void initSubViews() override;
};
