/*
 * Lays out the call-out's picture and three labels at fixed positions, sized from the frame's
 * width when the subviews are built, and forwards taps on the panel to sendViewBlock.
 */
#include "sites/locations/MapTitleView.h"

#include "core/util/QNColor.h"
#include "ui/WeakCallback.h"

void MapTitleView::initSubViews() {
    tap = std::make_shared<ui::TapGestureRecognizer>(
        ui::weakCallback(this, &MapTitleView::tapAction));
    addGestureRecognizer(tap);
    // Label widths are fixed from the width at this point: a 300-wide frame gives 210-wide labels
    // starting at x 90.
    double w = frame().width();
    detailImageView = std::make_shared<ui::ImageView>(ui::Rect(5, 5, 80, 85));
    addSubview(detailImageView);
    nameLable = std::make_shared<ui::Label>(ui::Rect(90, 5, w - 90, 30));
    nameLable->setFont(ui::Font::system(13));
    addSubview(nameLable);
    addressLable = std::make_shared<ui::Label>(ui::Rect(90, 40, w - 90, 20));
    addressLable->setFont(ui::Font::system(9));
    addressLable->setTextColor(ui::Color::gray(0.5));
    addSubview(addressLable);
    priceLable = std::make_shared<ui::Label>(ui::Rect(90, 70, w - 90, 20));
    priceLable->setFont(ui::Font::system(12));
    priceLable->setTextColor(QNColor::themeColor());
    addSubview(priceLable);
}

void MapTitleView::tapAction() {
    auto on = tap ? tap->view() : nullptr;
    // Nothing is sent before the recognizer is attached to a view or while no block is set.
    if (on && sendViewBlock) sendViewBlock(*on);
}
