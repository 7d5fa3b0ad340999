/*
 * Builds the older page's photo strip. A full-size image view carries a price label at its lower
 * left, a number label at its lower right, and a tap recognizer that forwards each tap to
 * tapBlock.
 */
#include "sites/oldsitepage/OfficeLocationTopView.h"

#include "ui/Screen.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/WeakCallback.h"

std::shared_ptr<OfficeLocationTopView> OfficeLocationTopView::create(ui::Rect frame) {
    auto view = FatherView::create<OfficeLocationTopView>(frame);
    // Interaction is switched on for the strip here and for the image view in initSubViews,
    // because the image view carries the tap recognizer.
    view->setUserInteractionEnabled(true);
    return view;
}

void OfficeLocationTopView::initSubViews() {
    double w = frame().width(), h = frame().height();
    topImageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, w, h));
    topImageView->setName("topImageView");
    topImageView->setUserInteractionEnabled(true);
    addSubview(topImageView);
    priceLable = std::make_shared<ui::Label>(ui::Rect(5, h - 30, 80, 20));
    priceLable->setAlpha(0.7);
    priceLable->setBackgroundColor(ui::Color::black());
    priceLable->setFont(ui::Font::system(12));
    priceLable->setTextColor(ui::Color::white());
    topImageView->addSubview(priceLable);
    numberLable =
        std::make_shared<ui::Label>(ui::Rect(ui::Screen::main().width() - 30, h - 30, 30, 30));
    numberLable->setFont(ui::Font::system(12));
    numberLable->setTextColor(ui::Color::white());
    numberLable->setTextAlignment(ui::TextAlignment::Center);
    topImageView->addSubview(numberLable);
    topImageView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        ui::weakCallback(this, &OfficeLocationTopView::topViewTapAction)));
}

void OfficeLocationTopView::topViewTapAction() {
    // While tapBlock is unset, a tap does nothing.
    if (tapBlock) tapBlock(*topImageView);
}
