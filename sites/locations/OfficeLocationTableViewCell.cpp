/*
 * Builds a card cell once, at construction, and fills it from a site with setDataWithDictionary,
 * which derives every text through OfficeLocationRow::make. The price badge and the name bar sit
 * on the picture view, and the name bar carries the air-reading labels. clear empties every text,
 * hides the badge and removes the picture without setting a placeholder.
 */
#include "sites/locations/OfficeLocationTableViewCell.h"

#include "core/language/Language.h"
#include "sites/locations/OfficeLocationRow.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

namespace {

// Every label here is white on a dark or coloured ground; alpha 0 keeps a label invisible while it
// still holds text.
std::shared_ptr<ui::Label> whiteLabel(ui::Rect frame, double size, double alpha) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(ui::Font::system(size));
    label->setTextColor(ui::Color::white());
    label->setAlpha(alpha);
    return label;
}

}  // namespace

OfficeLocationTableViewCell::OfficeLocationTableViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    initSubViews();
}

void OfficeLocationTableViewCell::initSubViews() {
    // Widths follow the main screen, not the cell, leaving a 5-point margin on each side: a
    // 375-wide screen gives r = 365.
    double r = ui::Screen::main().width() - 10;
    auto card = std::make_shared<ui::ImageView>(ui::Rect(5, 5, r, 130));
    card->setImage(ui::Image::named("img_background"));
    contentView()->addSubview(card);

    theImageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, r, 125));
    theImageView->setCornerRadius(3);
    theImageView->setClipsToBounds(true);
    theImageView->setName("siteImage");
    card->addSubview(theImageView);

    priceLable = whiteLabel({r - 120, 0, 120, 30}, 13, 1);
    priceLable->setTextAlignment(ui::TextAlignment::Center);
    priceLable->setBackgroundColor(ui::Color::rgb(228, 82, 50));
    theImageView->addSubview(priceLable);

    titleView = std::make_shared<ui::View>(ui::Rect(0, 85, r, 40));
    titleView->setBackgroundColor(ui::Color::black());
    titleView->setAlpha(0.7);
    theImageView->addSubview(titleView);

    nameLable = whiteLabel({5, 0, r / 2, 40}, 13, 1);
    titleView->addSubview(nameLable);
    // The air readings: laid out, and set with each row, but never seen.
    auto outdoorCaption = whiteLabel({r / 2 - 20, 0, r / 2 - 70, 40}, 10, 0);
    outdoorCaption->setText(Language::text("homepage.button.location.outdoor"));
    titleView->addSubview(outdoorCaption);
    // Each air-reading view is placed from the previous one's right edge, so moving the outdoor
    // caption shifts all the rest.
    outdoor_pmLable = whiteLabel({outdoorCaption->frame().maxX() - 5, 0, 30, 40}, 15, 0);
    titleView->addSubview(outdoor_pmLable);
    auto separator =
        std::make_shared<ui::View>(ui::Rect(outdoor_pmLable->frame().maxX() + 3, 5, 1, 30));
    separator->setBackgroundColor(ui::Color::white());
    separator->setAlpha(0);
    titleView->addSubview(separator);
    auto indoorCaption = whiteLabel({separator->frame().maxX() + 3, 5, 30, 30}, 10, 0);
    indoorCaption->setTextAlignment(ui::TextAlignment::Center);
    indoorCaption->setText(Language::text("homepage.button.location.indoor"));
    titleView->addSubview(indoorCaption);
    indoor_pmLable = whiteLabel({indoorCaption->frame().maxX() + 10, 0, 20, 40}, 15, 0);
    titleView->addSubview(indoor_pmLable);
}

void OfficeLocationTableViewCell::setDataWithDictionary(const nlohmann::json& site,
                                                        const nlohmann::json& priceTypes) {
    auto row = OfficeLocationRow::make(site, priceTypes);
    priceLable->setText(row.priceText);
    // The badge is also hidden when the text is present but the price reads as 0.
    priceLable->setHidden(row.priceHidden);
    auto placeholder = ui::Image::named(kPlaceholder);
    // Without an address the view gets the placeholder directly, replacing whatever picture the
    // cell showed before.
    if (row.imageUrl.empty()) {
        theImageView->setImageUrl("", placeholder);
    } else {
        web::ImageDownloader::shared().setImage(theImageView, row.imageUrl, placeholder);
    }
    nameLable->setText(row.name);
    outdoor_pmLable->setText(row.outdoorPm);
    indoor_pmLable->setText(row.indoorPm);
}

void OfficeLocationTableViewCell::clear() {
    priceLable->setText("");
    priceLable->setHidden(true);
    // Unlike setDataWithDictionary, no placeholder is set, leaving the picture empty.
    theImageView->setImageUrl("", nullptr);
    nameLable->setText("");
    outdoor_pmLable->setText("");
    indoor_pmLable->setText("");
}
