/*
 * Lays out the drop-down header across the view's width: a fixed 100-point prompt, the
 * current-choice label in the middle and a 30-point close button at the right. Close taps are
 * forwarded to buttonBlock.
 */
#include "meetings/market/ServiceSelectView.h"

#include "ui/WeakCallback.h"

void ServiceSelectView::initSubViews() {
    double w = frame().width();
    auto prompt = std::make_shared<ui::Label>(ui::Rect(0, 0, 100, 40));
    prompt->setText("当前选择方式:");
    prompt->setFont(ui::Font::system(13));
    prompt->setTextAlignment(ui::TextAlignment::Center);
    addSubview(prompt);

    // Spans from the prompt's right edge at 100 to 40 points short of the right, the room the
    // close button needs.
    titleLable = std::make_shared<ui::Label>(ui::Rect(100, 0, w - 140, 40));
    titleLable->setTextAlignment(ui::TextAlignment::Center);
    titleLable->setName("currentChoice");
    addSubview(titleLable);

    closeButton = std::make_shared<ui::Button>(ui::Rect(w - 35, 5, 30, 30));
    closeButton->setBackgroundImage(ui::Image::named("btn_close_icon"));
    closeButton->setName("closeChoice");
    closeButton->addAction(ui::ControlEvent::TouchUpInside,
                           ui::weakCallback(this, &ServiceSelectView::closeButtonAction));
    addSubview(closeButton);
}

void ServiceSelectView::closeButtonAction(ui::Control& sender) {
    // The block is called only when it is set and the sender is a Button.
    if (auto* button = dynamic_cast<ui::Button*>(&sender); button && buttonBlock) {
        buttonBlock(*button);
    }
}
