/*
 * Builds and fills the row that the meeting-room search shows for each free room. The constructor
 * lays out the views: a picture across the row, inset 5 on each side; a themed price badge at the
 * top right; and a translucent strip over the picture's lower 30 points that holds the name and
 * seat labels. setCellWithDictionary then writes one room's JSON into those views, so a reused row
 * is refilled on each call.
 */
#include "meetings/rooms/MeetingRoomTableCell.h"

#include "core/gateway/ServerPath.h"
#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

using foundation::Json;

MeetingRoomTableCell::MeetingRoomTableCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    // Frames follow the screen width. On a 375-point screen the picture runs from x 5 to 370, and
    // the 200-wide badge starts at x 170 and ends at 370, flush with the picture's right edge.
    double w = ui::Screen::main().width();
    const auto& content = contentView();

    conferenceImageView = std::make_shared<ui::ImageView>(ui::Rect(5, 5, w - 10, 130));
    conferenceImageView->setName("conferenceImageView");
    conferenceImageView->setImage(ui::Image::named(kPlaceholder));
    conferenceImageView->setCornerRadius(5);
    conferenceImageView->setClipsToBounds(true);
    content->addSubview(conferenceImageView);

    priceLable = std::make_shared<ui::Label>(ui::Rect(w - 205, 5, 200, 20));
    priceLable->setName("priceLable");
    priceLable->setTextColor(ui::Color::white());
    priceLable->setTextAlignment(ui::TextAlignment::Center);
    priceLable->setFont(ui::Font::system(14));
    priceLable->setBackgroundColor(QNColor::themeColor());
    content->addSubview(priceLable);

    // The strip is placed in the picture's own space. Its y of 100 plus its height of 30 ends at
    // the picture's 130-point bottom, so the picture's clipping and corner radius also round the
    // strip's lower corners.
    auto strip = std::make_shared<ui::View>(ui::Rect(0, 100, w - 10, 30));
    strip->setBackgroundColor(ui::Color::gray(0, 0.7));
    conferenceImageView->addSubview(strip);

    conferenceNameLable = std::make_shared<ui::Label>(ui::Rect(5, 5, 80, 20));
    conferenceNameLable->setName("conferenceNameLable");
    conferenceNameLable->setTextColor(ui::Color::white());
    conferenceNameLable->setFont(ui::Font::system(14));
    strip->addSubview(conferenceNameLable);

    // The name label is 80 wide and the seats start right after it at x 85, so a long name is cut
    // rather than overlapping the seats.
    conferenceCapacityLabel = std::make_shared<ui::Label>(ui::Rect(85, 5, 200, 20));
    conferenceCapacityLabel->setName("conferenceCapacityLabel");
    conferenceCapacityLabel->setTextColor(ui::Color::white());
    conferenceCapacityLabel->setFont(ui::Font::system(12));
    strip->addSubview(conferenceCapacityLabel);
}

void MeetingRoomTableCell::setCellWithDictionary(const nlohmann::json& room) {
    // Only the first picture is used. A missing list, an empty list, or a first entry without
    // conference_img_path all lead to the placeholder branch.
    const nlohmann::json* pictures = Json::list(room, "conference_img_paths");
    auto path = pictures && !pictures->empty()
                    ? Json::text(pictures->front(), "conference_img_path")
                    : std::nullopt;
    if (path) {
        web::ImageDownloader::shared().setImage(conferenceImageView, ServerPath::urlForPath(*path),
                                                ui::Image::named(kPlaceholder));
    } else {
        // A late picture of the room this row showed before must not land here either.
        conferenceImageView->setImageUrl("", ui::Image::named(kPlaceholder));
    }
    // Every text is set on each call, so a reused row keeps nothing from its previous room. For
    // example, a conference_capacity of "12" shows as "12人会议室".
    priceLable->setText(Json::labelText(room, "price_desc"));
    conferenceNameLable->setText(Json::labelText(room, "conference_name"));
    conferenceCapacityLabel->setText(Json::labelText(room, "conference_capacity") + "人会议室");
}
