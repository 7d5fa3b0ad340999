/*
 * initSubViews sizes everything from the view's own frame width, so the frame must be set before
 * it runs. It builds a grey welcome band with the place beside it, then a row split at half the
 * width for start and end, then rows for card number and telephone. Thin hairlines separate these
 * rows. setDataWithDictionary takes a record but writes nothing.
 */
#include "member/enter/MyQNEnterRecordView.h"

#include "core/language/Language.h"

namespace {

const ui::Color kBand = ui::Color::rgb(211, 211, 211);
const ui::Color kOrange = ui::Color::rgb(255, 128, 0);

}  // namespace

void MyQNEnterRecordView::initSubViews() {
    double w = frame().width();
    // Labels shrink their font to fit by default. The card number and contact values pass false,
    // so their text keeps size 13.
    auto label = [](ui::View& parent, ui::Rect frame, double size, bool shrinks = true) {
        auto made = std::make_shared<ui::Label>(frame);
        made->setFont(ui::Font::system(size));
        made->setAdjustsFontSizeToFitWidth(shrinks);
        parent.addSubview(made);
        return made;
    };

    auto band = std::make_shared<ui::View>(ui::Rect(0, 0, w, 40));
    band->setBackgroundColor(kBand);
    addSubview(band);
    label(*band, {5, 5, 120, 30}, 14)->setText(Language::text("record.welcome", ""));
    // The place value fills the band from x 140 to the right edge.
    placeLable = label(*band, {140, 5, w - 140, 30}, 13);

    label(*this, {5, 45, 80, 30}, 14)->setText(Language::text("record.start", ""));
    // The start value runs from x 90 to the middle. The end pair repeats the same offsets from the
    // middle, so on a 375 pt view the end value spans 277.5 to 375.
    startLable = label(*this, {90, 45, w / 2 - 90, 30}, 12);
    label(*this, {w / 2 + 5, 45, 80, 30}, 14)->setText(Language::text("record.end", ""));
    endLable = label(*this, {w / 2 + 90, 45, w / 2 - 90, 30}, 12);
    for (const auto& value : {startLable, endLable}) {
        value->setTextColor(kOrange);
        value->setTextAlignment(ui::TextAlignment::Center);
    }

    label(*this, {5, 85, 120, 30}, 14)->setText(Language::text("record.card.number", ""));
    // Both right-side values start at x 130 and stop 5 pt before the right edge.
    cardNumberLable = label(*this, {130, 85, w - 135, 30}, 13, false);
    label(*this, {5, 125, 120, 30}, 13)->setText(Language::text("record.telephone", ""));
    contactLable = label(*this, {130, 125, w - 135, 30}, 13, false);
    for (const auto& value : {cardNumberLable, contactLable}) {
        value->setTextAlignment(ui::TextAlignment::Right);
    }

    // The vertical line splits only the 40 to 80 start and end row. The horizontal lines at 80 and
    // 120 fall between the rows.
    for (ui::Rect line :
         {ui::Rect(w / 2, 40, 0.5, 40), ui::Rect(0, 80, w, 0.5), ui::Rect(0, 120, w, 0.5)}) {
        auto hairline = std::make_shared<ui::View>(line);
        hairline->setBackgroundColor(ui::Color::black().withAlpha(0.3));
        addSubview(hairline);
    }
}

// Ignores the record; every value label stays empty.
void MyQNEnterRecordView::setDataWithDictionary(const nlohmann::json&) {}
