#pragma once

#include <memory>

#include "ui/ImageView.h"
#include "ui/Label.h"

// The picture a list shows when it has nothing to show: "placeholder640" with a centred
// caption 100 pt above the bottom of the frame it was made with. The caption keeps its place
// when the frame changes later. Owners keep one and show or hide it.
class CustomBGImageView : public ui::ImageView {
public:
    static constexpr const char* kTipsKey = "myqnpage.tablecell.userlist.tips.title";

    explicit CustomBGImageView(ui::Rect frame) : ui::ImageView(frame) {}
    static std::shared_ptr<CustomBGImageView> create(ui::Rect frame);

    const std::shared_ptr<ui::Label>& tipsLabel() const { return tipsLabel_; }

protected:
    void initSubViews();

private:
    std::shared_ptr<ui::Label> tipsLabel_;
};
