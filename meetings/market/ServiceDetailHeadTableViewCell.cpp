/*
 * Lays out a vendor's head row: a 100-point logo on the left, the name at x=125 with the VIP and
 * wallet badges after it, and the business text below in grey. initSubViews lays out room for both
 * badges. setDataWithDictionary fills the views from the record, then sets the name width for the
 * badge case ServiceVendorRecord::badges reports and places the badges again. Badge sizes are the
 * images' natural sizes, read again at each layout.
 */
#include "meetings/market/ServiceDetailHeadTableViewCell.h"

#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "meetings/market/ServiceVendorRecord.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

namespace {

ui::Size naturalSize(const char* name) {
    auto image = ui::Image::named(name);
    // A missing image gives 0×0, so the layout sums still work and the badge takes no width.
    return image ? image->size() : ui::Size{0, 0};
}

}  // namespace

ServiceDetailHeadTableViewCell::ServiceDetailHeadTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {
    initSubViews();
}

void ServiceDetailHeadTableViewCell::initSubViews() {
    double w = ui::Screen::main().width();
    ui::Size wallet = naturalSize("btn_zhifubao_icon"), vip = naturalSize("img_vip");

    headImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 15, 100, 100));
    headImageView->setBorder(0.7, QNColor::borderColor());
    headImageView->setContentMode(ui::ContentMode::AspectFit);
    headImageView->setName("vendorLogo");
    contentView()->addSubview(headImageView);

    // This starts with the two-badge layout. With w=375, a 30-wide VIP badge and a 20-wide wallet
    // badge, the name is 170 wide and ends at 295. The VIP badge then takes 305–335 and the wallet
    // badge 345–365, ending 10 points from the edge.
    titleLable =
        std::make_shared<ui::Label>(ui::Rect(125, 15, w - 155 - vip.width - wallet.width, 30));
    titleLable->setFont(ui::Font::system(14));
    titleLable->setAdjustsFontSizeToFitWidth(true);
    titleLable->setName("vendorName");
    contentView()->addSubview(titleLable);

    vipImageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, vip.width, vip.height));
    vipImageView->setName("vipBadge");
    contentView()->addSubview(vipImageView);
    flagImageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, wallet.width, wallet.height));
    flagImageView->setName("walletBadge");
    contentView()->addSubview(flagImageView);
    // Order matters here: the wallet badge is placed after the VIP badge's new frame, so the VIP
    // badge must be placed first.
    placeAfter(*vipImageView, titleLable->frame().maxX());
    placeAfter(*flagImageView, vipImageView->frame().maxX());

    contentLable = std::make_shared<ui::Label>(ui::Rect(125, 50, w - 135, 50));
    contentLable->setFont(ui::Font::system(12));
    contentLable->setTextColor(ui::Color::gray(0.5));
    contentLable->setNumberOfLines(2);
    contentLable->setName("vendorBusiness");
    contentView()->addSubview(contentLable);
}

void ServiceDetailHeadTableViewCell::placeAfter(ui::ImageView& badge, double after) {
    ui::Rect frame = badge.frame();
    // The gap is always 10 points, and the badge is centred vertically on the name label's current
    // frame.
    badge.setFrame({after + 10, titleLable->frame().midY() - frame.height() / 2, frame.width(),
                    frame.height()});
}

void ServiceDetailHeadTableViewCell::setDataWithDictionary(const nlohmann::json& vendor) {
    using ServiceVendorRecord::Badges;
    double w = ui::Screen::main().width();
    ui::Size wallet = naturalSize("btn_zhifubao_icon"), vip = naturalSize("img_vip");

    auto placeholder = ui::Image::named(kPlaceholder);
    // With no logo URL, an empty URL is passed with the same placeholder.
    if (auto url = ServiceVendorRecord::logoUrl(vendor)) {
        web::ImageDownloader::shared().setImage(headImageView, *url, placeholder);
    } else {
        headImageView->setImageUrl("", placeholder);
    }
    titleLable->setText(foundation::Json::labelText(vendor, "navigation_name"));
    contentLable->setText(foundation::Json::labelText(vendor, "bussiness_content"));
    // A badge that is not shown gets a null image, but its frame stays where it was.
    vipImageView->setImage(ServiceVendorRecord::showsVip(vendor) ? ui::Image::named("img_vip")
                                                                 : nullptr);
    flagImageView->setImage(
        ServiceVendorRecord::showsWallet(vendor) ? ui::Image::named("btn_zhifubao_icon") : nullptr);

    // The name frame is captured once, so each case keeps its origin and height and changes only
    // the width.
    ui::Rect name = titleLable->frame();
    auto setNameWidth = [&](double width) {
        titleLable->setFrame({name.x(), name.y(), width, name.height()});
    };
    switch (ServiceVendorRecord::badges(vendor)) {
        case Badges::None:
            // With no badges, the name runs from 125 to 10 points short of the right edge.
            setNameWidth(w - 135);
            break;
        case Badges::VipOnly:
            setNameWidth(w - 145 - vip.width);
            placeAfter(*vipImageView, titleLable->frame().maxX());
            break;
        case Badges::WalletOnly:
            setNameWidth(w - 145 - wallet.width);
            placeAfter(*flagImageView, titleLable->frame().maxX());
            break;
        case Badges::Both:
            // This is the same width initSubViews uses, so both badges land where they were at
            // construction.
            setNameWidth(w - 155 - vip.width - wallet.width);
            placeAfter(*vipImageView, titleLable->frame().maxX());
            placeAfter(*flagImageView, vipImageView->frame().maxX());
            break;
    }
}
