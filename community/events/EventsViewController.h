#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "community/events/EventsCarousel.h"
#include "community/share/LinkSharePanel.h"
#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ProgressHUD.h"
#include "ui/ScrollView.h"
#include "ui/ViewController.h"

// The events tab root: the pictures of the current events fill the screen in an endless
// carousel of three pages, two arrows step through them, a tap anywhere hides or shows the
// navigation bar with the bottom bar, and the bottom bar shares the event in the middle, signs
// the member up for it or opens its detail page. The events are asked for when the view loads
// and again each time the screen is shown, and every answer with events starts again from the
// first one.
class EventsViewController : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    static constexpr const char* kListService = "QN_APP_5T_ACT_LIST";
    static constexpr const char* kAllListService = "QN_APP_5T_ACT_ALL_LIST";
    static constexpr int kLeftArrowTag = 100;
    static constexpr int kRightArrowTag = 101;
    static constexpr int kShareTag = 100;
    static constexpr int kSignUpTag = 101;
    static constexpr int kDetailsTag = 102;

    // "cell" leaves the menu button out; start-up leaves it empty.
    std::string myString;

    nlohmann::json effectiveDataSource = nlohmann::json::array();
    std::vector<std::string> imagesArray;
    EventsCarousel carousel;
    std::shared_ptr<ui::ScrollView> eventsScrollView;
    std::shared_ptr<ui::ImageView> leftImageView, centerImageView, rightImageView;
    std::shared_ptr<ui::ImageView> singleImageView;  // the one page of a single event
    std::shared_ptr<ui::Button> leftArrow, rightArrow;
    std::shared_ptr<ui::View> toolBarView;
    std::shared_ptr<CustomBGImageView> myBGImageView;
    double scrollWidth = 0, scrollHeight = 0;
    double viewBeginPointY = 0;

    // The event in the middle of the carousel, if there is one.
    const nlohmann::json* currentEvent() const;
    const std::shared_ptr<ShareView>& shareView() const { return sharePanel_.shareView(); }
    WeChatScene scene() const { return sharePanel_.scene(); }

    void requestData();
    void loadEventsScrollViewWithImagesUrls(const std::vector<std::string>& urls);
    void reloadImageAfterScroll();
    void showBeforeOrNextEvent(ui::Control& arrow);
    void singleTapToHiddenOrShowExceptScrollView();
    void selectedBottomToolBarButton(ui::Control& button);
    void signUpRequest();
    void showBackgroundImage();
    void hideBackgroundImage();
    void shareButtonAction(ui::Button& button);
    void sendLinkContent();

    // ui::ScrollViewDelegate: a swipe or an arrow's slide has ended.
    void didEndDecelerating(ui::ScrollView& scroll) override;
    void didEndScrollingAnimation(ui::ScrollView& scroll) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // The overlay of a load is hidden by the list's answer or by the failure of either request.
    using Overlay = std::shared_ptr<ui::ProgressHUD>;
    void didAnswerList(const Overlay& overlay, const RequestOperation& operation,
                       QNRequestManager::Answer answer);
    void didFailList(const Overlay& overlay, const RequestOperation* operation,
                     const foundation::Error& error);
    void didAnswerAllList(const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFailAllList(const Overlay& overlay, const RequestOperation* operation,
                        const foundation::Error& error);
    void stepEnded();
    void showPicture(const std::shared_ptr<ui::ImageView>& view, std::optional<size_t> index);
    void moveBy(const std::shared_ptr<ui::View>& view, double dy);
    std::shared_ptr<ui::Button> makeBarButton(ui::Rect frame, int tag);

    LinkSharePanel sharePanel_;
};
