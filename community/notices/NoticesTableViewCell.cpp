/*
 * Lays out a notice cell whose height follows its content text. build makes the views once and
 * leaves the content and time labels without frames. setContentWithDictionary measures the text at
 * contentWidth and places every view from that height. rowHeight uses the same measurement, so the
 * table's row height and the cell's box agree.
 */
#include "community/notices/NoticesTableViewCell.h"

#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"

namespace {

double iconWidth() {
    auto icon = ui::Image::named(NoticesTableViewCell::kIconImage);
    // A missing icon counts as 0 wide, so the layout still computes without it.
    return icon ? icon->size().width : 0;
}

ui::Size measuredContent(const std::string& text) {
    return ui::TextMeasurer::current().measure(
        text, ui::Font::system(NoticesTableViewCell::kContentFontSize),
        NoticesTableViewCell::contentWidth());
}

}  // namespace

std::shared_ptr<NoticesTableViewCell> NoticesTableViewCell::create() {
    auto cell = std::make_shared<NoticesTableViewCell>();
    cell->build();
    return cell;
}

double NoticesTableViewCell::contentWidth() {
    // For example, a 320 screen with a 20-wide icon gives 320 - 20 - 50 = 250.
    return ui::Screen::main().width() - iconWidth() - 50;
}

double NoticesTableViewCell::rowHeight(const nlohmann::json& notice) {
    // The extra 70 is the box's 60 beyond the text plus its 5-point offset above and below: text
    // 40 high gives a 110 row with the box from 5 to 105.
    return measuredContent(foundation::Json::labelText(notice, "message_content")).height + 70;
}

void NoticesTableViewCell::build() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    double icon = iconWidth();

    bgView = std::make_shared<ui::ImageView>(ui::Image::named("bg_informationbox"));
    bgView->setCornerRadius(5);
    bgView->setClipsToBounds(true);
    contentView()->addSubview(bgView);

    orangeView = std::make_shared<ui::View>();
    orangeView->setBackgroundColor(QNColor::deepOrangeColor());
    bgView->addSubview(orangeView);

    imageview = std::make_shared<ui::ImageView>(ui::Image::named(kIconImage));
    ui::Size iconSize = imageview->image() ? imageview->image()->size() : ui::Size{};
    imageview->setFrame({5, 5, iconSize.width, iconSize.height});
    orangeView->addSubview(imageview);

    // The title starts at icon + 15, 5 past the right edge of the icon + 10 orange strip.
    titleLable = std::make_shared<ui::Label>(ui::Rect(icon + 15, 10, contentWidth(), 30));
    titleLable->setFont(ui::Font::system(14));
    bgView->addSubview(titleLable);

    timeLable = std::make_shared<ui::Label>();
    timeLable->setTextColor(ui::Color::gray(0.5));
    timeLable->setFont(ui::Font::system(12));
    timeLable->setTextAlignment(ui::TextAlignment::Right);
    bgView->addSubview(timeLable);

    contentLable = std::make_shared<ui::Label>();
    contentLable->setFont(ui::Font::system(kContentFontSize));
    contentLable->setNumberOfLines(0);
    bgView->addSubview(contentLable);
}

void NoticesTableViewCell::setContentWithDictionary(const nlohmann::json& notice) {
    using foundation::Json;
    double width = ui::Screen::main().width();
    double icon = iconWidth();
    titleLable->setText(Json::labelText(notice, "message_title"));

    std::string content = Json::labelText(notice, "message_content");
    ui::Size measured = measuredContent(content);
    double h = measured.height;
    double x = titleLable->frame().x();
    // The content sits under the title, which is 30 high at y 10, and takes the measured width
    // rather than contentWidth.
    contentLable->setFrame({x, 40, measured.width, h});
    contentLable->setText(content);

    // In the box's coordinates the 200-wide time label ends at width - 30, 10 short of the box's
    // right edge (width - 20).
    timeLable->setFrame({width - 230, 40 + h, 200, 20});
    timeLable->setText(Json::labelText(notice, "message_time"));

    bgView->setFrame({10, 5, width - 20, h + 60});
    // The orange strip matches the box's height, so it runs along the whole left side.
    orangeView->setFrame({0, 0, icon + 10, h + 60});
}
