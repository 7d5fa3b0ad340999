/*
 * Builds an expandable row that reports presses of its open/close button to an OfficeCellDelegate,
 * with the section it was last given. cellAddBannerViewWithData records that section and shows or
 * hides the banner area. On the first opening it builds the carousel for section 3, 4 or 5 and
 * loads it; later openings reload only the meeting rooms. Each load method first checks that the
 * carousel built is of its own kind.
 */
#include "sites/oldsitepage/BookOfficeTableViewCell.h"

#include "core/language/Language.h"
#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

std::shared_ptr<BookOfficeTableViewCell> BookOfficeTableViewCell::create(
    const std::string& reuseIdentifier) {
    auto cell = std::make_shared<BookOfficeTableViewCell>(reuseIdentifier);
    cell->initSubViews();
    return cell;
}

void BookOfficeTableViewCell::initSubViews() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    double width = ui::Screen::main().width();
    titleTextLabel = std::make_shared<ui::Label>(ui::Rect(15, 5, 200, 30));
    contentView()->addSubview(titleTextLabel);
    // The button is 30 square, 40 from the right edge.
    switchButton = std::make_shared<ui::Button>(ui::Rect(width - 40, 5, 30, 30));
    switchButton->setBackgroundColor(QNColor::buttonColor());
    switchButton->setName("switchButton");
    switchButton->addAction(ui::ControlEvent::TouchUpInside,
                            ui::weakCallback(this, &BookOfficeTableViewCell::selectSwitchButton));
    contentView()->addSubview(switchButton);
    // The banner area starts under the title row, at y 35, and stays hidden until an opening.
    bannerContentView = std::make_shared<ui::View>(ui::Rect(0, 35, width, 165));
    bannerContentView->setHidden(true);
    contentView()->addSubview(bannerContentView);
}

void BookOfficeTableViewCell::selectSwitchButton() {
    if (auto delegate = officeCellDelegate.lock()) {
        // cellSection stays 0 until cellAddBannerViewWithData first runs.
        delegate->selectOfficeCellSwitchButtonWithSection(cellSection);
    }
}

void BookOfficeTableViewCell::makeCarousel(int kind, double height) {
    cellBannerView =
        ImageRollingCycleView::create({5, 0, bannerContentView->frame().width() - 10, height});
    bannerContentView->addSubview(cellBannerView);
    nowContainView = kind;
}

void BookOfficeTableViewCell::cellAddBannerViewWithData(const nlohmann::json& data, int section,
                                                        bool open) {
    cellSection = section;
    if (!open) {
        bannerContentView->setHidden(true);
        return;
    }
    bannerContentView->setHidden(false);
    // Null or a plain string means no pictures are loaded, though the carousel is still built.
    bool loadable = !data.is_null() && !data.is_string();
    if (nowContainView == kNone) {
        switch (section) {
            case kDescription: {
                makeCarousel(kDescriptionCarousel, 140);
                auto caption = std::make_shared<ui::Label>(ui::Rect(10, 142, 300, 23));
                caption->setFont(ui::Font::system(12));
                caption->setNumberOfLines(0);
                caption->setText(Language::text("bookofficepage.projectcell.bottomlabel.text"));
                bannerContentView->addSubview(caption);
                if (loadable) loadProjectDescriptionWithArray(data);
                break;
            }
            case kEvents:
                makeCarousel(kEventsCarousel, 160);
                if (loadable) loadEventsWithEventsDataDictionary(data);
                break;
            case kMeetingRooms:
                makeCarousel(kMeetingRoomCarousel, 155);
                if (loadable) loadMeetingRoomWithArray(data);
                break;
            // Any other section builds nothing and leaves nowContainView at kNone, so each later
            // opening tries again.
            default:
                break;
        }
        return;
    }
    // Only the meeting rooms' pictures are loaded again on a later opening.
    if (section == kMeetingRooms && loadable) loadMeetingRoomWithArray(data);
}

std::vector<std::string> BookOfficeTableViewCell::texts(const nlohmann::json* list) {
    std::vector<std::string> out;
    // Only string items are kept: a null pointer or a non-list gives an empty vector, and
    // non-string items are skipped.
    if (!list || !list->is_array()) return out;
    for (const auto& item : *list) {
        if (item.is_string()) out.push_back(item.get<std::string>());
    }
    return out;
}

void BookOfficeTableViewCell::loadProjectDescriptionWithArray(const nlohmann::json& urls) {
    if (nowContainView != kDescriptionCarousel || !cellBannerView) {
        foundation::log(
            "ERROR: This is not contain ProjectDescription cell OR _cellBannerView is not create");
        return;
    }
    // Description pictures are fitted whole, while meeting-room pictures are set to fill and crop.
    cellBannerView->setScrollViewImageViewsContentMode(ui::ContentMode::AspectFit);
    cellBannerView->loadCycleViewWithImagesUrls(texts(&urls));
}

void BookOfficeTableViewCell::loadEventsWithEventsDataDictionary(const nlohmann::json& events) {
    if (nowContainView != kEventsCarousel || !cellBannerView) {
        foundation::log("ERROR: This is not contain Events cell OR _cellBannerView is not create");
        return;
    }
    cellBannerView->loadCycleViewWithImagesUrls(
        texts(foundation::Json::list(events, "activtyImagesUrls")));
    cellBannerView->loadBottomLabelWithLabelTextItems(
        texts(foundation::Json::list(events, "activtyNames")));
}

void BookOfficeTableViewCell::loadMeetingRoomWithArray(const nlohmann::json& urls) {
    if (nowContainView != kMeetingRoomCarousel || !cellBannerView) {
        foundation::log(
            "ERROR: This is not contain MeetingRoom cell OR _cellBannerView is not create");
        return;
    }
    cellBannerView->setScrollViewImageViewsContentMode(ui::ContentMode::AspectFill);
    cellBannerView->loadCycleViewWithImagesUrls(texts(&urls));
}
