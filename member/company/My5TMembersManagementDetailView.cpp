/*
 * Lays out the member card's fixed-position views once and then fills its four text lines from a
 * member record, adding a caption before each line except the name.
 */
#include "member/company/My5TMembersManagementDetailView.h"

#include "core/language/Language.h"
#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "ui/Screen.h"

void My5TMembersManagementDetailView::initSubViews() {
    double w = frame().width(), h = frame().height();
    double screenWidth = ui::Screen::main().width();
    // The logo is a square two thirds of the view's width, placed so its right and bottom edges
    // meet the view's. For a 375 by 600 frame, side is 250, x is 125 and y is 350.
    double side = 2 * w / 3;
    bgImageView = std::make_shared<ui::ImageView>(ui::Rect(w / 3, h - side, side, side));
    bgImageView->setName("logoImageView");
    addSubview(bgImageView);

    auto makeLabel = [&](ui::Rect rect, double size, const char* name) {
        auto label = std::make_shared<ui::Label>(rect);
        label->setFont(ui::Font::system(size));
        label->setName(name);
        addSubview(label);
        return label;
    };
    // Rows sit at fixed heights: the name at 30 in 16 points, the orange band at 125, then phone,
    // e-mail and identity number 50 apart from 190 in 13 points.
    nameLable = makeLabel(ui::Rect(30, 30, screenWidth - 30, 40), 16, "nameLable");
    auto band = std::make_shared<ui::View>(ui::Rect(0, 125, screenWidth, 25));
    band->setBackgroundColor(QNColor::deepOrangeColor());
    addSubview(band);
    telephoneLable = makeLabel(ui::Rect(30, 190, screenWidth - 30, 30), 13, "telephoneLable");
    emailLable = makeLabel(ui::Rect(30, 240, screenWidth - 30, 30), 13, "emailLable");
    certificateNumLable =
        makeLabel(ui::Rect(30, 290, screenWidth - 30, 30), 13, "certificateNumLable");
}

std::string My5TMembersManagementDetailView::captioned(const std::string& caption,
                                                       const std::string& value) {
    // Two spaces separate caption and value, so a caption Phone with value 123 gives "Phone  123".
    return value.empty() ? caption : caption + "  " + value;
}

void My5TMembersManagementDetailView::setDataWithDictionary(const nlohmann::json& member) {
    using foundation::Json;
    // The name is shown bare; only the three lines below it carry captions.
    nameLable->setText(Json::labelText(member, "member_name"));
    telephoneLable->setText(
        captioned(Language::text("user.telephone", ""), Json::labelText(member, "phone")));
    emailLable->setText(
        captioned(Language::text("user.email", ""), Json::labelText(member, "email")));
    certificateNumLable->setText(captioned(Language::text("user.certificate", ""),
                                           Json::labelText(member, "identity_card_no")));
}
