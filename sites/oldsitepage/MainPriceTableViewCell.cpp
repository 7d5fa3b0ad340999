/*
 * Lays out and fills the weekly-price cell. The icon and label helpers build image views sized
 * from their images, and labels with set text and font. layOut uses them for the desk block (y 5
 * to 80) and the office block (y 85 to 160). setDataWithDictionary lays out on first use, then
 * writes only the two prices from MainPriceRow.
 */
#include "sites/oldsitepage/MainPriceTableViewCell.h"

#include "sites/oldsitepage/MainPriceRow.h"
#include "ui/Screen.h"

namespace {

std::shared_ptr<ui::ImageView> icon(const char* name, double x, double y) {
    auto image = ui::Image::named(name);
    // A missing image gives a zero-size view at (x, y), so the caption placed beside it starts 10
    // after x.
    ui::Size size = image ? image->size() : ui::Size{};
    auto view = std::make_shared<ui::ImageView>(ui::Rect(x, y, size.width, size.height));
    view->setImage(image);
    return view;
}

std::shared_ptr<ui::Label> label(ui::Rect frame, const std::string& text, double fontSize) {
    auto view = std::make_shared<ui::Label>(frame);
    view->setText(text);
    view->setFont(ui::Font::system(fontSize));
    return view;
}

}  // namespace

void MainPriceTableViewCell::layOut() {
    double w = ui::Screen::main().width();
    auto& content = *contentView();
    // The desk icon starts at (w - 100) / 2, which is 137.5 on a 375-wide screen; its caption
    // begins 10 after the icon's right edge.
    deskImageview = icon("icon_zaixiandingwei_leixing_grey~iphone", (w - 100) / 2, 5);
    content.addSubview(deskImageview);
    deskLable = label({deskImageview->frame().maxX() + 10, 5, 60, 30}, "办公桌", 17);
    deskLable->setTextColor(ui::Color::gray(0.5));
    content.addSubview(deskLable);
    deskContentImageview = std::make_shared<ui::ImageView>(ui::Rect(5, 40, w - 10, 40));
    deskContentImageview->setImage(ui::Image::named("agree~iphone"));
    deskContentImageview->setCornerRadius(5);
    deskContentImageview->setClipsToBounds(true);
    content.addSubview(deskContentImageview);
    deskNumberLable = label({5, 5, 40, 30}, "1人", 14);
    deskContentImageview->addSubview(deskNumberLable);
    // Price labels use the box's own coordinates: x w - 80 with width 70 ends exactly at the box's
    // width of w - 10.
    deskPriceLable = label({w - 80, 5, 70, 30}, "", 14);
    deskContentImageview->addSubview(deskPriceLable);

    officeImageview = icon("icon_duli_grey~iphone", w / 2 - 60, 85);
    content.addSubview(officeImageview);
    officeLable = label({officeImageview->frame().maxX() + 10, 85, 100, 30}, "独立办公室", 17);
    officeLable->setTextColor(ui::Color::gray(0.5));
    content.addSubview(officeLable);
    officeContentImageview = std::make_shared<ui::ImageView>(ui::Rect(5, 120, w - 10, 40));
    officeContentImageview->setImage(ui::Image::named("agree~iphone"));
    content.addSubview(officeContentImageview);
    officeNumberLable = label({5, 5, 30, 30}, "1人", 14);
    officeContentImageview->addSubview(officeNumberLable);
    officePriceLable = label({w - 80, 5, 70, 30}, "", 14);
    officeContentImageview->addSubview(officePriceLable);
}

void MainPriceTableViewCell::setDataWithDictionary(const nlohmann::json& row) {
    // deskImageview is set only by layOut, so it shows whether the subviews exist; a reused cell
    // keeps them and only gets new prices.
    if (!deskImageview) layOut();
    auto prices = MainPriceRow::make(row);
    deskPriceLable->setText(prices.deskPrice);
    officePriceLable->setText(prices.officePrice);
}
