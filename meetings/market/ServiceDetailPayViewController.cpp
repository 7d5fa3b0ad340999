/*
 * Builds the pay page: a bordered box holding a caption and a decimal-pad text field, with a pay
 * button below it. As the field's delegate, the controller filters each typed or pasted string
 * through ServicePayAmount::acceptsInput. A tap closes the keyboard and checks the whole text. A
 * rejected text shows the check's message; an accepted one is stored in cents.
 */
#include "meetings/market/ServiceDetailPayViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/util/QNColor.h"
#include "meetings/market/ServicePayAmount.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void ServiceDetailPayViewController::viewDidLoad() {
    // A white page whose back button shows the arrow alone.
    ParentController::viewDidLoad();
    setTitle(kTitle);
    addPayView();
}

void ServiceDetailPayViewController::addPayView() {
    double w = ui::Screen::main().width();
    // The box sits 20 points in from each side. Interaction is enabled on it so touches can reach
    // the text field inside.
    auto box = std::make_shared<ui::ImageView>(ui::Rect(20, 30, w - 40, 40));
    box->setImage(ui::Image::named("bg_informationbox"));
    box->setCornerRadius(5);
    box->setClipsToBounds(true);
    box->setBorder(0.7, QNColor::borderColor());
    box->setUserInteractionEnabled(true);
    view()->addSubview(box);

    auto caption = std::make_shared<ui::Label>(ui::Rect(5, 0, 70, 40));
    caption->setText("支付金额:");
    caption->setFont(ui::Font::system(14));
    box->addSubview(caption);

    // The field starts after the 75-point caption and stops 5 points short of the box's edge. On a
    // 375-point screen the box is 335 wide and the field 250.
    payTextField = std::make_shared<ui::TextField>(ui::Rect(80, 3, box->frame().width() - 85, 35));
    payTextField->setPlaceholder("请输入支付金额");
    payTextField->setFont(ui::Font::bold(14));
    payTextField->setTextAlignment(ui::TextAlignment::Left);
    payTextField->setKeyboardType(ui::KeyboardType::DecimalPad);
    payTextField->setName("payTextField");
    // The delegate base is private, so the controller hands itself over as a delegate only here.
    payTextField->setDelegate(this);
    box->addSubview(payTextField);

    payButton = std::make_shared<ui::Button>(ui::Rect(40, 90, w - 80, 40), ui::ButtonType::Custom);
    payButton->setTitle("立即支付");
    payButton->setBackgroundImage(ui::Image::named("btn_confirm_icon_short"));
    payButton->setName("payButton");
    payButton->addAction(ui::ControlEvent::TouchUpInside,
                         ui::weakCallback(this, &ServiceDetailPayViewController::payButtonAction));
    view()->addSubview(payButton);
}

void ServiceDetailPayViewController::payButtonAction() {
    payTextField->resignFirstResponder();
    const std::string& text = payTextField->text();
    auto result = ServicePayAmount::check(text);
    // A rejected text leaves acceptedCents_ at whatever an earlier accepted tap stored.
    if (result != ServicePayAmount::Check::Accepted) {
        MessageAlert::show(ServicePayAmount::message(result));
        return;
    }
    // Nothing follows a valid amount yet; it is kept exact for whatever will.
    acceptedCents_ = ServicePayAmount::cents(text);
}

bool ServiceDetailPayViewController::shouldChangeCharactersInRange(ui::TextField&, ui::TextRange,
                                                                   const std::string& replacement) {
    // Only the inserted string is checked, not the field's resulting text, and the range is
    // ignored. A paste is accepted or refused as a whole.
    return ServicePayAmount::acceptsInput(replacement);
}

bool ServiceDetailPayViewController::shouldReturn(ui::TextField& field) {
    // The return key just closes the keyboard.
    field.resignFirstResponder();
    return true;
}
