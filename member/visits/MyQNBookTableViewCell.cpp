#include "member/visits/MyQNBookTableViewCell.h"

#include "member/common/RecordText.h"

MyQNBookTableViewCell::MyQNBookTableViewCell(ui::TableViewCellStyle style,
                                             std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    auto card = StripCard::addTo(*contentView());
    titleLable = card.title;
    nameLable = card.firstLine;
    timeLable = card.secondLine;
    statuLable = card.state;
}

void MyQNBookTableViewCell::setContentWithDictionary(const nlohmann::json& record) {
    // The gateway writes these keys in upper case.
    titleLable->setText(RecordText::value(record, "PROJECT_NAME"));
    nameLable->setText(RecordText::captionedOrNothing("预约人: ", record, "BESPEAK_VISITOR_NAME"));
    timeLable->setText(RecordText::captionedOrNothing("预约时间: ", record, "BESPEAK_TIME"));
    statuLable->setText(RecordText::value(record, "STATU_MEANING"));
}
