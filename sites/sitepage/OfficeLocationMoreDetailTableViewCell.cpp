/*
 * Builds row 1 of the site page and switches it between its folded and unfolded layouts. create
 * builds the subviews once. setDataWithDictionary then puts a fresh map of the site into the
 * panel, and judgeCellIsOpen moves the fold button and the title and shows or hides the panel. A
 * press on the fold button goes to imageDelegate, which flips the page's flag and reloads the
 * table. The cell's state therefore comes back through those two calls.
 */
#include "sites/sitepage/OfficeLocationMoreDetailTableViewCell.h"

#include "core/map/LocalCoordinate.h"
#include "core/map/MapViewAnnotation.h"
#include "core/map/SitePin.h"
#include "core/util/QNColor.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {
// This is the same 250-point left inset as the title row's fold picture, so both fold pictures
// line up.
constexpr ui::EdgeInsets kFoldImageInsets{0, 250, 0, 0};
}  // namespace

std::shared_ptr<OfficeLocationMoreDetailTableViewCell>
OfficeLocationMoreDetailTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<OfficeLocationMoreDetailTableViewCell>(reuseIdentifier);
    cell->contentView()->setUserInteractionEnabled(true);
    cell->initSubViews();
    return cell;
}

void OfficeLocationMoreDetailTableViewCell::initSubViews() {
    double w = ui::Screen::main().width();
    // The button starts at its unfolded place, just under the 200-point panel that begins at y 25.
    // judgeCellIsOpen moves it when the row folds.
    imageButton = std::make_shared<ui::Button>(ui::Rect(8, 225, w - 16, 30));
    imageButton->setName("mapFoldButton");
    imageButton->setCornerRadius(5);
    imageButton->setClipsToBounds(true);
    imageButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &OfficeLocationMoreDetailTableViewCell::buttonAction));
    contentView()->addSubview(imageButton);
    titleLable = std::make_shared<ui::Label>(ui::Rect(10, 5, 100, 20));
    titleLable->setText("地图定位");
    titleLable->setFont(ui::Font::system(14));
    contentView()->addSubview(titleLable);
    bgView = std::make_shared<ui::View>(ui::Rect(0, 25, w, 200));
    contentView()->addSubview(bgView);
    // This is the hairline under the folded title. It stays hidden by zero alpha until the row is
    // folded.
    lineView = std::make_shared<ui::View>(ui::Rect(10, 39, w - 20, 0.5));
    lineView->setBackgroundColor(QNColor::borderColor());
    lineView->setAlpha(0);
    contentView()->addSubview(lineView);
}

void OfficeLocationMoreDetailTableViewCell::setDataWithDictionary(const nlohmann::json& site) {
    double w = ui::Screen::main().width();
    // The map sits 15 points inside the panel and ends 10 points short of its right edge.
    auto map = std::make_shared<ui::MapView>(ui::Rect(15, 0, w - 25, 200));
    map->setName("siteMap");
    map->setShowsUserLocation(false);
    map->setDelegate(this);
    map->setUserInteractionEnabled(false);
    map->setMapType(ui::MapType::Standard);
    map->setZoomEnabled(false);
    map->setScrollEnabled(false);
    // Without a readable point, the map keeps its own default region and gets no pin.
    auto point = LocalCoordinate::mapPoint(site);
    if (point) map->setRegion({*point, {kSpan, kSpan}});
    // The previous map is taken out of the panel before the new one goes in, so a reused cell
    // holds one map at a time.
    if (myMapView_) myMapView_->removeFromSuperview();
    myMapView_ = map;
    bgView->addSubview(map);
    if (point) map->addAnnotation(MapViewAnnotation::initWithCoordinate2D(*point));
}

std::shared_ptr<ui::AnnotationView> OfficeLocationMoreDetailTableViewCell::viewForAnnotation(
    ui::MapView& map, const std::shared_ptr<ui::MapAnnotation>& annotation) {
    // Returns null for a user-location annotation and a SitePin view for every other annotation,
    // such as the site's pin.
    if (std::dynamic_pointer_cast<ui::UserLocation>(annotation)) return nullptr;
    return SitePin::dequeue(map, annotation);
}

void OfficeLocationMoreDetailTableViewCell::judgeCellIsOpen(bool open) {
    double w = ui::Screen::main().width();
    // Open: the panel is shown, the button sits under it at y 225 with a white background, and the
    // title is at y 5. Folded: the panel is hidden, the button moves up to y 5, the title is at y
    // 10, and the hairline shows.
    bgView->setHidden(!open);
    imageButton->setImage(ui::Image::named(open ? "btn_back_up_icon" : "btn_dropbox_icon"));
    imageButton->setImageEdgeInsets(kFoldImageInsets);
    if (open) {
        imageButton->setFrame({8, 225, w - 16, 30});
        imageButton->setBackgroundColor(ui::Color::white());
        titleLable->setFrame({10, 5, 100, 20});
    } else {
        imageButton->setFrame({8, 5, w - 16, 30});
        titleLable->setFrame({10, 10, 100, 20});
    }
    lineView->setAlpha(open ? 0 : 1);
}

void OfficeLocationMoreDetailTableViewCell::buttonAction(ui::Control& sender) {
    // The press is reported only when the sender is a Button and the delegate is still alive.
    auto* button = dynamic_cast<ui::Button*>(&sender);
    if (auto delegate = imageDelegate.lock(); delegate && button) {
        delegate->imageButtonAction(*button);
    }
}
