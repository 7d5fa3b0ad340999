/*
 * Lays out a fixed FAQ row once in the constructor; setDataWithDictionary only replaces the two
 * labels' text each time the cell is reused.
 */
#include "member/faq/My5TCommonProblemsTableViewCell.h"

#include "foundation/Json.h"
#include "ui/Image.h"
#include "ui/Screen.h"

My5TCommonProblemsTableViewCell::My5TCommonProblemsTableViewCell(ui::TableViewCellStyle style,
                                                                 std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    initSubViews();
}

void My5TCommonProblemsTableViewCell::initSubViews() {
    double w = ui::Screen::main().width();
    auto icon = ui::Image::named("icon_changjianwenti_question~iphone");
    ui::Size size = icon ? icon->size() : ui::Size{};
    // The mark keeps its image's own size; a missing image leaves it zero-sized, and the question
    // still starts at 35.
    qusetionImageView = std::make_shared<ui::ImageView>(ui::Rect(5, 5, size.width, size.height));
    qusetionImageView->setImage(icon);
    contentView()->addSubview(qusetionImageView);

    // The question takes a single line from x 35 to the right edge, beside the mark.
    qusetionLable = std::make_shared<ui::Label>(ui::Rect(35, 5, w - 35, 25));
    qusetionLable->setFont(ui::Font::system(13));
    qusetionLable->setNumberOfLines(1);
    contentView()->addSubview(qusetionLable);

    // Two lines of the answer fill 35 to 75, which fits inside the list's 80-point rows.
    answerLable = std::make_shared<ui::Label>(ui::Rect(10, 35, w - 20, 40));
    answerLable->setFont(ui::Font::system(12));
    answerLable->setNumberOfLines(2);
    contentView()->addSubview(answerLable);
}

void My5TCommonProblemsTableViewCell::setDataWithDictionary(const nlohmann::json& entry) {
    qusetionLable->setText(foundation::Json::labelText(entry, "question"));
    answerLable->setText(foundation::Json::labelText(entry, "answer"));
}
