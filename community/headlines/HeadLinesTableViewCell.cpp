/*
 * Builds a headline row once in `create`. Inside a background box it nests a picture, a title, a
 * two-line summary and a right-aligned time label, and places each from the frame of the one
 * before it. `setDataWithDictionary` then fills them from a headline record.
 */
#include "community/headlines/HeadLinesTableViewCell.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

std::shared_ptr<HeadLinesTableViewCell> HeadLinesTableViewCell::create() {
    auto cell = std::make_shared<HeadLinesTableViewCell>();
    cell->build();
    return cell;
}

void HeadLinesTableViewCell::build() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    double width = ui::Screen::main().width();

    // The box is inset 3 pt from each edge, so its width is the screen width minus 6.
    boxView = std::make_shared<ui::ImageView>(ui::Rect(3, 3, width - 6, 70));
    boxView->setImage(ui::Image::named("bg_informationbox"));
    contentView()->addSubview(boxView);

    headImageView = std::make_shared<ui::ImageView>(ui::Rect(5, 3, 77, 58));
    headImageView->setCornerRadius(5);
    headImageView->setClipsToBounds(true);
    boxView->addSubview(headImageView);

    ui::Rect picture = headImageView->frame();
    // The title starts 5 pt right of the picture: 5 + 77 = 82, so x = 87, on the picture's top
    // line.
    titleLable =
        std::make_shared<ui::Label>(ui::Rect(picture.maxX() + 5, picture.y(), width - 93, 15));
    titleLable->setFont(ui::Font::system(12));
    boxView->addSubview(titleLable);

    ui::Rect title = titleLable->frame();
    contentLable =
        std::make_shared<ui::Label>(ui::Rect(title.x(), title.maxY() + 5, title.width() - 10, 30));
    contentLable->setFont(ui::Font::system(10));
    contentLable->setNumberOfLines(2);
    boxView->addSubview(contentLable);

    timeLable = std::make_shared<ui::Label>(
        ui::Rect(boxView->frame().width() - 125, picture.maxY() - 10, 120, 10));
    timeLable->setFont(ui::Font::system(10));
    timeLable->setTextColor(ui::Color::gray(0.5));
    timeLable->setTextAlignment(ui::TextAlignment::Right);
    timeLable->setAdjustsFontSizeToFitWidth(true);
    boxView->addSubview(timeLable);
}

void HeadLinesTableViewCell::setDataWithDictionary(const nlohmann::json& headline) {
    using foundation::Json;
    auto path = Json::text(headline, "img_path");
    // Without an `img_path`, an empty address is passed along with the placeholder.
    web::ImageDownloader::shared().setImage(
        headImageView, path ? ServerPath::urlForPath(*path) : "", ui::Image::named("img-title-bg"));
    titleLable->setText(Json::labelText(headline, "headlines_title"));
    contentLable->setText(Json::labelText(headline, "headlines_summary"));
    timeLable->setText(Json::labelText(headline, "head_time"));
}
