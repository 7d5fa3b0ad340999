/*
 * Loads the booked-meeting row from its layout and fills it from one booking's JSON. The
 * constructor declares the outlets the layout connects by name, and load builds the cell from the
 * layout file. awakeFromLayout sizes the cell to the screen and frames its box, and
 * setDataWithDictionary rewrites the picture and both texts on every call.
 */
#include "meetings/rooms/MyConferenceTableCell.h"

#include "core/gateway/ServerPath.h"
#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

using foundation::Json;

MyConferenceTableCell::MyConferenceTableCell() {
    // These names must match the outlet names in the layout file, or the members stay unset.
    declareOutlet("cellBox", cellBox);
    declareOutlet("conferenceImageView", conferenceImageView);
    declareOutlet("conferencePlaceLabel", conferencePlaceLabel);
    declareOutlet("conferenceTimeLabel", conferenceTimeLabel);
}

std::shared_ptr<MyConferenceTableCell> MyConferenceTableCell::load() {
    return loadFromLayout<MyConferenceTableCell>(kLayoutName);
}

void MyConferenceTableCell::awakeFromLayout() {
    double w = ui::Screen::main().width();
    // The width is taken from the screen while the height comes from the layout. The box is inset
    // 10 on each side and is 40 tall, so on a 375-point screen it is 355 wide and ends at y 50.
    setFrame({0, 0, w, frame().height()});
    cellBox->setBackgroundColor(ui::Color::white());
    cellBox->setFrame({10, 10, w - 20, 40});
    cellBox->setBorder(1, QNColor::borderColor());
    cellBox->setCornerRadius(5);
    cellBox->setClipsToBounds(true);
    conferenceImageView->setCornerRadius(5);
}

void MyConferenceTableCell::setDataWithDictionary(const nlohmann::json& meeting) {
    if (auto path = Json::text(meeting, "conference_img_path")) {
        web::ImageDownloader::shared().setImage(conferenceImageView, ServerPath::urlForPath(*path),
                                                ui::Image::named(kPlaceholder));
    } else {
        // A reused row shows the picture the layout gives it, never the room it showed before
        // (nor that room's picture arriving late).
        conferenceImageView->setImageUrl("", ui::Image::named(kPlaceholder));
    }
    conferencePlaceLabel->setText("地点：" + Json::labelText(meeting, "conference_name"));
    // The time reads "时间: " followed by book_date, a space, then the start and end times joined by
    // " - ".
    conferenceTimeLabel->setText("时间: " + Json::labelText(meeting, "book_date") + " " +
                                 Json::labelText(meeting, "conference_start_time") + " - " +
                                 Json::labelText(meeting, "conference_end_time"));
}
