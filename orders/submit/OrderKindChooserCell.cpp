/*
 * Builds the kind chooser row. It has two captioned buttons tagged kPersonTag and kPersonTag + 1,
 * each holding a check box image tagged kCheckBoxTag and a label, and every touch goes to the one
 * onChoose callback. changeChooseButtonImageViewWithSelectedTag finds the buttons again by tag to
 * swap their images and enabled state. The person's box starts ticked.
 */
#include "orders/submit/OrderKindChooserCell.h"

#include "core/util/QNColor.h"
#include "orders/common/OrderRowViews.h"
#include "orders/submit/CaptionedButton.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Screen.h"

OrderKindChooserCell::OrderKindChooserCell(std::function<void(ui::Control&)> onChoose)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    OrderRowViews::sizeToScreen(*this, 40);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The standard labels would lie over the row's own views and take their touches.
    textLabel()->setHidden(true);
    double width = ui::Screen::main().width();
    // On a 320-pt screen the margin is about 45.7 and the button width 100. The person button then
    // starts at 45.7 and the company button at 45.7 + (320 − 91.4 − 100) ≈ 174.3, ending 45.7 from
    // the right edge.
    double margin = width / 7;
    double buttonWidth = width / 3.2;
    const char* titles[] = {"个人", "公司"};
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<CaptionedButton>(
            ui::Rect(margin + i * (width - 2 * margin - buttonWidth), 5, buttonWidth, 30));
        // button() and the chooser find each button by this tag, and kPersonTag + 1 equals
        // kCompanyTag.
        button->setTag(kPersonTag + i);
        button->setName(i == 0 ? "personButton" : "companyButton");
        auto box = std::make_shared<ui::ImageView>(ui::Rect(10, 5, 20, 20));
        box->setTag(kCheckBoxTag);
        box->setImage(ui::Image::named(i == 0 ? "checkbox_on" : "checkbox_off"));
        button->addSubview(box);
        auto label = std::make_shared<ui::Label>(ui::Rect(40, 0, buttonWidth - 40, 30));
        label->setFont(ui::Font::system(14));
        label->setText(titles[i]);
        button->addSubview(label);
        button->addAction(ui::ControlEvent::TouchUpInside, onChoose);
        contentView()->addSubview(button);
    }
    auto line = std::make_shared<ui::View>(ui::Rect(0, 39, width, 1));
    line->setBackgroundColor(QNColor::tableViewCellSeparatorDefaultColor());
    line->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    contentView()->addSubview(line);
}

std::shared_ptr<ui::Button> OrderKindChooserCell::button(int index) {
    return std::dynamic_pointer_cast<ui::Button>(contentView()->viewWithTag(kPersonTag + index));
}

void OrderKindChooserCell::changeChooseButtonImageViewWithSelectedTag(int index) {
    for (int i = 0; i < 2; ++i) {
        auto chosen = button(i);
        // A missing button is skipped. Disabling the chosen button keeps it from being chosen
        // again.
        if (!chosen) continue;
        bool isChosen = i == index;
        chosen->setEnabled(!isChosen);
        if (auto box =
                std::dynamic_pointer_cast<ui::ImageView>(chosen->viewWithTag(kCheckBoxTag))) {
            box->setImage(ui::Image::named(isChosen ? "checkbox_on" : "checkbox_off"));
        }
    }
}
