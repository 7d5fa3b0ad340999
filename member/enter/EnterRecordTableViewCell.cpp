/*
 * Draws a bordered box with three 20 pt rows: the phone, the access card, and a row split at
 * mid-screen into start and end times. setDataWithDictionary fills the labels later. Phone and
 * card each get caption and value together in one label. The two times show only values, set in
 * orange beside fixed captions.
 */
#include "member/enter/EnterRecordTableViewCell.h"

#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "member/common/RecordText.h"
#include "ui/Screen.h"

EnterRecordTableViewCell::EnterRecordTableViewCell(ui::TableViewCellStyle style,
                                                   std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    initSubViews();
}

void EnterRecordTableViewCell::initSubViews() {
    double w = ui::Screen::main().width();
    // The box is inset 5 pt on every side and 60 pt tall, which the three 20 pt rows fill exactly.
    auto box = std::make_shared<ui::View>(ui::Rect(5, 5, w - 10, 60));
    box->setBorder(1, QNColor::borderColor());
    box->setCornerRadius(5);
    contentView()->addSubview(box);
    auto label = [&](ui::Rect frame) {
        auto made = std::make_shared<ui::Label>(frame);
        made->setFont(ui::Font::system(13));
        box->addSubview(made);
        return made;
    };
    telephoneLable = label({10, 0, w - 20, 20});
    // Ends 10 pt inside the box, as the phone's label does.
    entranceCardNumLable = label({10, 20, w - 30, 20});
    // The start caption is 50 pt wide, so its value runs from x 60 to the screen's middle: 60 to
    // 187.5 on a 375 pt screen.
    label({10, 40, 50, 20})->setText("入驻：");
    startTimeLable = label({60, 40, w / 2 - 60, 20});
    startTimeLable->setTextColor(QNColor::deepOrangeColor());
    // The end pair mirrors the start pair, shifted right by half the screen plus 10 pt.
    label({w / 2 + 10, 40, 50, 20})->setText("离开：");
    // Ends at the box's inner edge: the box is 10 pt narrower than the screen.
    endTimeLable = label({w / 2 + 60, 40, w / 2 - 75, 20});
    endTimeLable->setTextColor(QNColor::deepOrangeColor());
}

// The phone and card texts come from the shared captioned helper, so each caption and its value
// share one label.
void EnterRecordTableViewCell::setDataWithDictionary(const nlohmann::json& record) {
    telephoneLable->setText(RecordText::captioned("联系方式：", record, "phone"));
    entranceCardNumLable->setText(RecordText::captioned("门禁卡号：", record, "card_no"));
    startTimeLable->setText(foundation::Json::labelText(record, "record_begin"));
    endTimeLable->setText(foundation::Json::labelText(record, "record_end"));
}
