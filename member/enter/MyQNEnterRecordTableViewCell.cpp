/*
 * Lays out one row of three labels: a time at the left, a two-line content label in the middle and
 * a price at the right, each with its own background colour. setDataWithDictionary ignores the
 * record it gets, so the labels keep no text.
 */
#include "member/enter/MyQNEnterRecordTableViewCell.h"

#include "ui/Screen.h"

MyQNEnterRecordTableViewCell::MyQNEnterRecordTableViewCell(ui::TableViewCellStyle style,
                                                           std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    double w = ui::Screen::main().width();
    timeLable = std::make_shared<ui::Label>(ui::Rect(5, 20, 150, 20));
    timeLable->setFont(ui::Font::system(12));
    timeLable->setBackgroundColor(ui::Color::rgb(255, 0, 0));
    contentView()->addSubview(timeLable);

    // The content label spans from x 165 to 60 pt short of the screen edge, leaving 5 pt before
    // the price label. The price starts 55 pt from the edge and is 50 pt wide.
    contentLable = std::make_shared<ui::Label>(ui::Rect(165, 5, w - 225, 50));
    contentLable->setFont(ui::Font::system(13));
    contentLable->setNumberOfLines(2);
    contentLable->setBackgroundColor(ui::Color::gray(0.5));
    contentView()->addSubview(contentLable);

    priceLable = std::make_shared<ui::Label>(ui::Rect(w - 55, 20, 50, 20));
    priceLable->setFont(ui::Font::system(12));
    priceLable->setTextColor(ui::Color::rgb(255, 128, 0));
    priceLable->setBackgroundColor(ui::Color::black());
    contentView()->addSubview(priceLable);
}

// Ignores the record; nothing is written into the labels.
void MyQNEnterRecordTableViewCell::setDataWithDictionary(const nlohmann::json&) {}
