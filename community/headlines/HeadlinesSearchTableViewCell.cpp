/*
 * Builds a search-result cell once, in create, and later fills its three labels from a headline
 * record. The labels are stacked: the title at y 5 and 30 high; the summary from the title's
 * bottom (y 35), 60 high and up to three lines; the time from the summary's bottom (y 95), 20
 * high. The content therefore ends at y 115, the row height the search list returns.
 */
#include "community/headlines/HeadlinesSearchTableViewCell.h"

#include "foundation/Json.h"
#include "ui/Screen.h"

std::shared_ptr<HeadlinesSearchTableViewCell> HeadlinesSearchTableViewCell::create() {
    auto cell = std::make_shared<HeadlinesSearchTableViewCell>();
    cell->build();
    return cell;
}

void HeadlinesSearchTableViewCell::build() {
    double width = ui::Screen::main().width();
    titleLable = std::make_shared<ui::Label>(ui::Rect(15, 5, width - 20, 30));
    titleLable->setFont(ui::Font::system(13));
    contentView()->addSubview(titleLable);

    contentLable =
        std::make_shared<ui::Label>(ui::Rect(15, titleLable->frame().maxY(), width - 30, 60));
    contentLable->setFont(ui::Font::system(13));
    contentLable->setTextColor(ui::Color::gray(0.5));
    contentLable->setNumberOfLines(3);
    contentView()->addSubview(contentLable);

    timeLable =
        std::make_shared<ui::Label>(ui::Rect(width - 165, contentLable->frame().maxY(), 150, 20));
    timeLable->setFont(ui::Font::system(11));
    timeLable->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(timeLable);
}

void HeadlinesSearchTableViewCell::setDataWithDictionary(const nlohmann::json& headline) {
    using foundation::Json;
    // Each label reads its own key, so a record lacking one key still fills the other two.
    titleLable->setText(Json::labelText(headline, "headlines_title"));
    contentLable->setText(Json::labelText(headline, "headlines_summary"));
    timeLable->setText(Json::labelText(headline, "head_time"));
}
