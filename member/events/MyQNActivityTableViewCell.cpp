/*
 * Builds an event row from a shared strip-card layout and fills it from one event record. The
 * constructor wires the card's labels into the cell's fields once, and setContentWithDictionary
 * only rewrites their text each time the cell is reused.
 */
#include "member/events/MyQNActivityTableViewCell.h"

#include "foundation/Json.h"
#include "member/common/RecordText.h"
#include "member/common/StripCard.h"

MyQNActivityTableViewCell::MyQNActivityTableViewCell(ui::TableViewCellStyle style,
                                                     std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    auto card = StripCard::addTo(*contentView());
    titleLable = card.title;
    locationLable = card.firstLine;
    timeLable = card.secondLine;
    // The state tag is the same for every row, so it is set once here and never per record.
    card.state->setText("已报名");
}

void MyQNActivityTableViewCell::setContentWithDictionary(const nlohmann::json& event) {
    titleLable->setText(foundation::Json::labelText(event, "activty_name"));
    locationLable->setText(RecordText::captioned("活动地点：", event, "activty_location"));
    timeLable->setText(RecordText::captioned("活动时间：", event, "activty_start_date"));
}
