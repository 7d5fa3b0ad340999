/*
 * Fills a StripCard's four labels with a booked visit's site, visitor, time and state. The
 * constructor adds the card once and keeps its labels, and setContentWithDictionary rewrites all
 * four on each use, so a reused cell shows only the new record.
 */
#include "member/visits/MyQNBookTableViewCell.h"

#include "foundation/Json.h"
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
    titleLable->setText(foundation::Json::labelText(record, "PROJECT_NAME"));
    nameLable->setText(RecordText::captionedOrNothing("预约人: ", record, "BESPEAK_VISITOR_NAME"));
    timeLable->setText(RecordText::captionedOrNothing("预约时间: ", record, "BESPEAK_TIME"));
    statuLable->setText(foundation::Json::labelText(record, "STATU_MEANING"));
}
