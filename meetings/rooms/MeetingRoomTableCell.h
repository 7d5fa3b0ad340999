#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A free room in the meeting-room search: its picture across the row, the price badge at the
// top right and a dark strip over the picture's foot with the name and the seats.
class MeetingRoomTableCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MeetingCell";
    static constexpr const char* kPlaceholder = "img-picture-1";

    explicit MeetingRoomTableCell(std::string reuseIdentifier = kReuseIdentifier);

    // A room without pictures shows the placeholder, also in a row that showed another room.
    void setCellWithDictionary(const nlohmann::json& room);

    std::shared_ptr<ui::ImageView> conferenceImageView;
    std::shared_ptr<ui::Label> conferenceNameLable;
    std::shared_ptr<ui::Label> conferenceCapacityLabel;
    std::shared_ptr<ui::Label> priceLable;
};
