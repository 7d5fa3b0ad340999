/*
 * Builds and fills the rows of an event's detail table: header, description, time and place, map,
 * picture strip and sign-up button. Each cell makes its subviews once in create(), sized from the
 * main screen's width, and setDataWithDictionary fills them from one event record. The description
 * row's height and its label use the same measurement, so the two agree.
 */
#include "community/events/EventsDetailCells.h"

#include "core/gateway/NSNull.h"
#include "core/gateway/ServerPath.h"
#include "core/map/LocalCoordinate.h"
#include "core/map/MapViewAnnotation.h"
#include "core/map/SitePin.h"
#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "ui/AnnotationView.h"
#include "ui/MapAnnotation.h"
#include "ui/Screen.h"
#include "ui/TextMeasurer.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

namespace {

// Passed as the placeholder to every image download here, and shown alone when the picture member
// is not a list.
constexpr const char* kPlaceholder = "quorin_activity_placeholder";

double screenWidth() {
    return ui::Screen::main().width();
}

// No row here highlights when tapped.
template <class Cell>
std::shared_ptr<Cell> makeCell() {
    auto cell = std::make_shared<Cell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

// A picture at the left, 100 by 100, and two labels to its right running from x 125 to the screen
// edge: on a 375 pt screen each label is 250 wide.
std::shared_ptr<EventsTopViewTableViewCell> EventsTopViewTableViewCell::create() {
    auto cell = makeCell<EventsTopViewTableViewCell>();
    double W = screenWidth();
    cell->headImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 5, 100, 100));
    cell->titleLable = std::make_shared<ui::Label>(ui::Rect(125, 5, W - 125, 30));
    cell->titleLable->setFont(ui::Font::system(14));
    cell->contentLable = std::make_shared<ui::Label>(ui::Rect(125, 35, W - 125, 25));
    cell->contentLable->setFont(ui::Font::system(12));
    for (auto view : {std::static_pointer_cast<ui::View>(cell->headImageView),
                      std::static_pointer_cast<ui::View>(cell->titleLable),
                      std::static_pointer_cast<ui::View>(cell->contentLable)}) {
        cell->contentView()->addSubview(view);
    }
    return cell;
}

// Unlike the picture strip, the header picture's address is not passed through ServerPath.
void EventsTopViewTableViewCell::setDataWithDictionary(const nlohmann::json& event) {
    using foundation::Json;
    // A full address as the gateway sends it; a picture elsewhere than on the web stays the
    // placeholder.
    web::ImageDownloader::shared().setImage(
        headImageView, Json::labelText(event, "activty_img_path"), ui::Image::named(kPlaceholder));
    titleLable->setText(Json::labelText(event, "activty_name"));
    contentLable->setText(Json::labelText(event, "activty_sub_name"));
}

// The label gets its frame at each fill; zero lines lets it wrap to any height.
std::shared_ptr<EventsIntroductionTableViewCell> EventsIntroductionTableViewCell::create() {
    auto cell = makeCell<EventsIntroductionTableViewCell>();
    cell->contentLable = std::make_shared<ui::Label>();
    cell->contentLable->setFont(ui::Font::system(kFontSize));
    cell->contentLable->setNumberOfLines(0);
    cell->contentView()->addSubview(cell->contentLable);
    return cell;
}

namespace {

// Wraps the text to the screen width less 25 at the row's font size, e.g. 350 pt on a 375 pt
// screen.
ui::Size measuredDescription(const std::string& text) {
    return ui::TextMeasurer::current().measure(
        text, ui::Font::system(EventsIntroductionTableViewCell::kFontSize), screenWidth() - 25);
}

}  // namespace

// Mirrors setDataWithDictionary, with the same lookup, the same text and the same measurement, so
// the row is as tall as its label; without a description the height is kEmptyHeight.
double EventsIntroductionTableViewCell::rowHeight(const nlohmann::json& event) {
    if (!NSNull::getObjectForKey(event, "description")) return kEmptyHeight;
    return measuredDescription(foundation::Json::labelText(event, "description")).height;
}

void EventsIntroductionTableViewCell::setDataWithDictionary(const nlohmann::json& event) {
    if (!NSNull::getObjectForKey(event, "description")) {
        // With no description, the label spans the cell less 15 on each side and shows a fixed
        // notice.
        contentLable->setFrame({15, 0, frame().width() - 30, kEmptyHeight});
        contentLable->setText("暂无详细介绍");
        return;
    }
    std::string text = foundation::Json::labelText(event, "description");
    ui::Size size = measuredDescription(text);
    contentLable->setFrame({15, 0, size.width, size.height});
    contentLable->setText(text);
}

std::shared_ptr<EventsInformationTableViewCell> EventsInformationTableViewCell::create() {
    auto cell = makeCell<EventsInformationTableViewCell>();
    // One width serves the bordered box and both labels, which sit inside it at y 5 and y 30.
    double boxWidth = screenWidth() - 25;
    cell->bgView = std::make_shared<ui::ImageView>(ui::Rect(15, 5, boxWidth, 60));
    cell->bgView->setCornerRadius(5);
    cell->bgView->setClipsToBounds(true);
    cell->bgView->setBorder(1, QNColor::borderColor());
    cell->contentView()->addSubview(cell->bgView);
    cell->timeLable = std::make_shared<ui::Label>(ui::Rect(0, 5, boxWidth, 25));
    cell->nameLable = std::make_shared<ui::Label>(ui::Rect(0, 30, boxWidth, 25));
    // Both labels centre their text and shrink the font to fit the box width.
    for (auto& label : {cell->timeLable, cell->nameLable}) {
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setFont(ui::Font::system(13));
        label->setAdjustsFontSizeToFitWidth(true);
        cell->bgView->addSubview(label);
    }
    return cell;
}

void EventsInformationTableViewCell::setDataWithDictionary(const nlohmann::json& event) {
    timeLable->setText(foundation::Json::labelText(event, "activty_start_date"));
    nameLable->setText(foundation::Json::labelText(event, "activty_location"));
}

std::shared_ptr<EventsMapViewTableViewCell> EventsMapViewTableViewCell::create() {
    return makeCell<EventsMapViewTableViewCell>();
}

// Removing the old map first keeps a reused cell to one map at a time; this map cannot be zoomed,
// scrolled or touched.
void EventsMapViewTableViewCell::setDataWithDictionary(const nlohmann::json& event) {
    // A new map at every fill, as the row was drawn.
    if (myMapView) myMapView->removeFromSuperview();
    myMapView = std::make_shared<ui::MapView>(ui::Rect(15, 0, screenWidth() - 25, 200));
    myMapView->setMapType(ui::MapType::Standard);
    myMapView->setShowsUserLocation(false);
    myMapView->setZoomEnabled(false);
    myMapView->setScrollEnabled(false);
    myMapView->setUserInteractionEnabled(false);
    myMapView->setDelegate(this);
    contentView()->addSubview(myMapView);
    // The point in the map's datum, the same one the navigation app is handed.
    auto point = LocalCoordinate::mapPoint(event);
    // A record without a point gets no region and no pin.
    if (!point) return;
    myMapView->setRegion({*point, {kSpan, kSpan}});
    myMapView->addAnnotation(MapViewAnnotation::initWithCoordinate2D(*point));
}

std::shared_ptr<ui::AnnotationView> EventsMapViewTableViewCell::viewForAnnotation(
    ui::MapView& map, const std::shared_ptr<ui::MapAnnotation>& annotation) {
    // Gives no view for the user's location; every other annotation gets the shared site pin.
    if (std::dynamic_pointer_cast<ui::UserLocation>(annotation)) return nullptr;
    // The site maps' pin: a pin draws its own head, so no picture of the event's is set on it.
    return SitePin::dequeue(map, annotation);
}

std::shared_ptr<EventsPicsTableViewCell> EventsPicsTableViewCell::create() {
    auto cell = makeCell<EventsPicsTableViewCell>();
    cell->picsScrolllView =
        std::make_shared<ui::ScrollView>(ui::Rect(15, 0, screenWidth() - 25, 100));
    cell->picsScrolllView->setShowsHorizontalScrollIndicator(false);
    cell->picsScrolllView->setName("picsScrolllView");
    cell->contentView()->setUserInteractionEnabled(true);
    cell->contentView()->addSubview(cell->picsScrolllView);
    return cell;
}

void EventsPicsTableViewCell::setDataWithDictionary(const nlohmann::json& event) {
    // Walks a copy of the subviews, since removing each one changes the list itself.
    for (auto& view : std::vector(picsScrolllView->subviews())) view->removeFromSuperview();
    // Null only when the record is not an object or lacks the member; a JSON null that is present
    // goes on to the next case.
    const nlohmann::json* paths = event.is_object() && event.contains("details_img_path")
                                      ? &event["details_img_path"]
                                      : nullptr;
    if (!paths) {
        // No key at all: an empty strip.
        picsScrolllView->setContentSize({0, 0});
        return;
    }
    // When the member is present but not a list, the strip shows one placeholder and a content
    // width equal to its frame, so it does not scroll.
    if (!paths->is_array()) {
        auto placeholder = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 100, 100));
        placeholder->setImage(ui::Image::named(kPlaceholder));
        picsScrolllView->addSubview(placeholder);
        picsScrolllView->setContentOffset({0, 0});
        picsScrolllView->setContentSize({picsScrolllView->frame().width(), 0});
        return;
    }
    // Pictures are 100 wide and placed every 150 pt: three of them make a 450 pt strip, with
    // pictures at x 0, 150 and 300.
    picsScrolllView->setContentSize({150.0 * static_cast<double>(paths->size()), 0});
    for (size_t i = 0; i < paths->size(); ++i) {
        auto picture = std::make_shared<ui::ImageView>(ui::Rect(150.0 * i, 0, 100, 100));
        const nlohmann::json& path = (*paths)[i];
        // A non-text entry gets an empty address instead of a resolved path.
        std::string url = path.is_string() ? ServerPath::urlForPath(path.get<std::string>()) : "";
        web::ImageDownloader::shared().setImage(picture, url, ui::Image::named(kPlaceholder));
        picsScrolllView->addSubview(picture);
    }
}

std::shared_ptr<EventsSignUpTableViewCell> EventsSignUpTableViewCell::create() {
    auto cell = makeCell<EventsSignUpTableViewCell>();
    cell->signUpButton = std::make_shared<ui::Button>(ui::Rect(30, 5, screenWidth() - 60, 40));
    cell->signUpButton->setTitle("我要报名");
    cell->signUpButton->setCornerRadius(5);
    cell->signUpButton->setClipsToBounds(true);
    cell->signUpButton->setBackgroundImage(ui::Image::named("btn_confirm_icon_short"));
    cell->signUpButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(cell.get(), &EventsSignUpTableViewCell::buttonAction));
    cell->contentView()->addSubview(cell->signUpButton);
    return cell;
}

void EventsSignUpTableViewCell::buttonAction() {
    // Taps do nothing until a sign-up delegate is set; the delegate does the signing up.
    if (signUpDelegate) signUpDelegate->signUp();
}
