/*
 * Shows one text field of a vendor record in a label sized to fit the text. The key is fixed at
 * construction, which lets the business-section subclass reuse this layout with its own key.
 * Without a value, a fixed-height "no text" line is shown instead.
 */
#include "meetings/market/ServiceDetailIntroductionTableViewCell.h"

#include "meetings/market/ServiceDetailText.h"
#include "ui/Screen.h"

ServiceDetailIntroductionTableViewCell::ServiceDetailIntroductionTableViewCell(const char* key)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ""), key_(key) {
    contentLable = std::make_shared<ui::Label>(ui::Rect(15, 0, 0, 0));
    contentLable->setNumberOfLines(0);
    contentLable->setFont(ui::Font::system(ServiceDetailText::kFontSize));
    contentLable->setName(key);
    contentView()->addSubview(contentLable);
}

void ServiceDetailIntroductionTableViewCell::setDataWithDictionary(const nlohmann::json& vendor) {
    double w = ui::Screen::main().width();
    if (auto text = ServiceDetailText::value(vendor, key_)) {
        // The label is measured against the screen width by ServiceDetailText and set to exactly
        // that size, 15 points from the left.
        ui::Size size = ServiceDetailText::measure(*text, w);
        contentLable->setFrame({15, 0, size.width, size.height});
        contentLable->setText(*text);
    } else {
        // The fallback spans the screen less 15 points on each side, at the fixed empty height.
        contentLable->setFrame({15, 0, w - 30, ServiceDetailText::kEmptyHeight});
        contentLable->setText(ServiceDetailText::kNoText);
    }
}
