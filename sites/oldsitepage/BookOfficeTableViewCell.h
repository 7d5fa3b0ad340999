#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/widgets/ImageRollingCycleView.h"
#include "sites/oldsitepage/OfficeCellDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// An expandable row of an older booking form: a title, an open/close button and, opened, a
// carousel of the site's description pictures (section 3), its events with their names (4) or
// its meeting rooms (5). The carousel is made on the first opening and kept. No screen shows it.
class BookOfficeTableViewCell : public ui::TableViewCell {
public:
    enum Section { kDescription = 3, kEvents = 4, kMeetingRooms = 5 };
    enum Carousel {
        kNone = 0,
        kDescriptionCarousel = 1,
        kEventsCarousel = 2,
        kMeetingRoomCarousel = 3
    };

    explicit BookOfficeTableViewCell(const std::string& reuseIdentifier)
        : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}
    // Its buttons report through weak callbacks, so it is made held by a shared_ptr.
    static std::shared_ptr<BookOfficeTableViewCell> create(const std::string& reuseIdentifier);

    std::shared_ptr<ui::Label> titleTextLabel;
    std::shared_ptr<ui::Button> switchButton;
    std::shared_ptr<ui::View> bannerContentView;
    std::shared_ptr<ImageRollingCycleView> cellBannerView;
    int cellSection = 0;
    int nowContainView = kNone;
    nlohmann::json resultsArray;  // held for the owner
    ui::WeakDelegate<OfficeCellDelegate> officeCellDelegate;

    // `data` is the section's pictures (a list of addresses) or, for events, {"activtyImagesUrls",
    // "activtyNames"}; a text or nothing loads no pictures.
    void cellAddBannerViewWithData(const nlohmann::json& data, int section, bool open);
    void selectSwitchButton();
    void loadProjectDescriptionWithArray(const nlohmann::json& urls);
    void loadEventsWithEventsDataDictionary(const nlohmann::json& events);
    void loadMeetingRoomWithArray(const nlohmann::json& urls);

private:
    void initSubViews();
    void makeCarousel(int kind, double height);
    static std::vector<std::string> texts(const nlohmann::json* list);
};
