/*
 * Builds and fills the vendor list's card row. The constructor lays out a card image 6 points
 * narrower than the screen, carrying the logo, name, VIP badge, wallet badge and summary, sized
 * from the badge images' natural sizes. setDataWithDictionary loads the logo, sets the texts and
 * badge images, then resizes the name for the badge combination the record gives and moves the VIP
 * badge to follow it.
 */
#include "meetings/market/ServiceTableViewCell.h"

#include "foundation/Json.h"
#include "meetings/market/ServiceVendorRecord.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

namespace {

ui::Size naturalSize(const char* name) {
    auto image = ui::Image::named(name);
    // A missing image counts as zero size, so the layout still builds without it.
    return image ? image->size() : ui::Size{0, 0};
}

}  // namespace

ServiceTableViewCell::ServiceTableViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    initSubViews();
}

void ServiceTableViewCell::initSubViews() {
    double card = ui::Screen::main().width() - 6;
    // Badge sizes are read from the images in both the constructor and setDataWithDictionary
    // rather than stored.
    ui::Size wallet = naturalSize("btn_zhifubao_icon"), vip = naturalSize("img_vip");

    cardImageView = std::make_shared<ui::ImageView>(ui::Rect(3, 3, card, 70));
    cardImageView->setImage(ui::Image::named("bg_informationbox"));
    contentView()->addSubview(cardImageView);

    logoImageView = std::make_shared<ui::ImageView>(ui::Rect(5, 6, 77, 58));
    logoImageView->setCornerRadius(5);
    logoImageView->setClipsToBounds(true);
    logoImageView->setName("vendorLogo");
    cardImageView->addSubview(logoImageView);

    titleLable = std::make_shared<ui::Label>(
        ui::Rect(94, 6, card - 82 - 12 - vip.width - wallet.width - 50, 15));
    titleLable->setFont(ui::Font::system(12));
    titleLable->setAdjustsFontSizeToFitWidth(true);
    titleLable->setName("vendorName");
    cardImageView->addSubview(titleLable);

    vipImageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, vip.width, vip.height));
    vipImageView->setName("vipBadge");
    cardImageView->addSubview(vipImageView);
    // Must come after the title's frame is set: the badge is placed 2 points past the title's
    // right edge, centred on its height.
    placeVipAfterTitle();

    flagImageView = std::make_shared<ui::ImageView>(
        ui::Rect(card - 18 - wallet.width, 7, wallet.width, wallet.height));
    flagImageView->setName("walletBadge");
    cardImageView->addSubview(flagImageView);

    // Ends before the wallet badge's column so the summary never runs under it.
    contentLable = std::make_shared<ui::Label>(ui::Rect(94, 26, card - 94 - 18 - wallet.width, 30));
    contentLable->setFont(ui::Font::system(10));
    contentLable->setNumberOfLines(2);
    contentLable->setName("vendorSummary");
    cardImageView->addSubview(contentLable);
}

void ServiceTableViewCell::placeVipAfterTitle() {
    ui::Rect title = titleLable->frame();
    ui::Rect badge = vipImageView->frame();
    // A title from x 94 to 200, starting at y 6 and 15 high, puts the badge's left edge at 202 and
    // its centre at y 13.5.
    vipImageView->setFrame(ui::Rect(title.maxX() + 2, title.midY() - badge.height() / 2,
                                    badge.width(), badge.height()));
}

void ServiceTableViewCell::setDataWithDictionary(const nlohmann::json& vendor) {
    using ServiceVendorRecord::Badges;
    double card = ui::Screen::main().width() - 6;
    ui::Size wallet = naturalSize("btn_zhifubao_icon"), vip = naturalSize("img_vip");

    auto placeholder = ui::Image::named(kPlaceholder);
    // Both branches set the logo view, so every call replaces whatever image a reused row had.
    if (auto url = ServiceVendorRecord::logoUrl(vendor)) {
        web::ImageDownloader::shared().setImage(logoImageView, *url, placeholder);
    } else {
        logoImageView->setImageUrl("", placeholder);
    }
    titleLable->setText(foundation::Json::labelText(vendor, "navigation_name"));
    contentLable->setText(
        foundation::Json::labelText(vendor, "navigation_member_services_summary"));
    // A nullptr image blanks a badge the vendor does not show.
    vipImageView->setImage(ServiceVendorRecord::showsVip(vendor) ? ui::Image::named("img_vip")
                                                                 : nullptr);
    flagImageView->setImage(
        ServiceVendorRecord::showsWallet(vendor) ? ui::Image::named("btn_zhifubao_icon") : nullptr);

    ui::Rect title = titleLable->frame();
    switch (ServiceVendorRecord::badges(vendor)) {
        case Badges::None:
            // On a 375-point screen the card is 369, so a name with no badges gets 369 - 82 - 12 -
            // 10 = 265. The VIP badge is not moved here, since its image is blank.
            titleLable->setFrame({title.x(), title.y(), card - 82 - 12 - 10, title.height()});
            break;
        case Badges::WalletOnly:
            titleLable->setFrame(
                {title.x(), title.y(), card - 82 - 12 - wallet.width - 18, title.height()});
            break;
        case Badges::VipOnly:
            titleLable->setFrame(
                {title.x(), title.y(), card - 82 - 12 - vip.width - 18, title.height()});
            placeVipAfterTitle();
            break;
        case Badges::Both:
            // The same width the constructor gives, so a row built for both badges keeps its
            // layout.
            titleLable->setFrame({title.x(), title.y(),
                                  card - 82 - 12 - vip.width - wallet.width - 50, title.height()});
            placeVipAfterTitle();
            break;
    }
}
