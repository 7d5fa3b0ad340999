/*
 * Drives the events tab. Each time the view loads or appears, two gateway requests go out, and an
 * answer to the list request replaces the events and restarts the three-page carousel. Arrows and
 * swipes step the carousel; at the end of each step `stepEnded` moves the view back to the middle
 * page after `carousel` has settled on the new index. A tap anywhere toggles the navigation bar
 * and shifts the scroll view, arrows, background picture and share view by the top-bar height. The
 * bottom bar's tagged buttons act on `currentEvent`, the record at `carousel.currentIndex()`. When
 * there are no events, or the request fails or answers no, the background picture takes the bottom
 * bar's place.
 */
#include "community/events/EventsViewController.h"

#include "community/common/GatewayList.h"
#include "community/events/EventSignUp.h"
#include "community/events/EventsDetailViewController.h"
#include "community/share/LinkShare.h"
#include "core/account/QNLoginViewController.h"
#include "core/alerts/MessageAlert.h"
#include "core/gateway/NSNull.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/platformlibs/WeChatApi.h"
#include "core/shell/MenuButton.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

namespace {

// The bottom bar's height when the view loads; every toggle sets it to `kToggledBarHeight` (40)
// from then on.
constexpr double kBarHeight = 44;
constexpr double kToggledBarHeight = 40;

}  // namespace

void EventsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // A `myString` of "cell" leaves the menu button out.
    if (myString != "cell") MenuButton::addMenuButton(*this);
    auto& root = *view();
    root.setBackgroundColor(ui::Color::white());

    // The same request is sent again from `viewWillAppear`, and each list answer replaces whatever
    // came before.
    requestData();

    // A y of -`viewBeginPointY` for the full-screen views puts their top at the screen's top while
    // the root view begins below the bars.
    viewBeginPointY = ui::Screen::kTopBarsHeight;  // the events stack's bar is not translucent
    scrollWidth = ui::Screen::main().width();
    scrollHeight = ui::Screen::main().height();
    double W = scrollWidth, H = scrollHeight;

    eventsScrollView = std::make_shared<ui::ScrollView>(ui::Rect(0, -viewBeginPointY, W, H));
    eventsScrollView->setPagingEnabled(true);
    eventsScrollView->setShowsHorizontalScrollIndicator(false);
    eventsScrollView->setShowsVerticalScrollIndicator(false);
    eventsScrollView->setDelegate(this);
    // The pages sit at x = 0, W and 2W, and `i` picks which member holds each one.
    for (int i = 0; i < 3; ++i) {
        auto page = std::make_shared<ui::ImageView>(ui::Rect(W * i, 0, W, H));
        page->setContentMode(ui::ContentMode::ScaleToFill);
        eventsScrollView->addSubview(page);
        (i == 0 ? leftImageView : i == 1 ? centerImageView : rightImageView) = page;
    }
    root.addSubview(eventsScrollView);

    auto leftImage = ui::Image::named("img_left_slide_icon");
    // Without the image, the arrows fall back to 30×44. For example, with H = 667, a height of 44
    // and a top of 64, arrowY is 333.5 − 22 − 64 = 247.5, centring the arrows on the screen.
    ui::Size arrow = leftImage ? leftImage->size() : ui::Size{30, 44};
    double arrowY = H / 2 - arrow.height / 2 - viewBeginPointY;
    leftArrow = std::make_shared<ui::Button>(ui::Rect(20, arrowY, arrow.width, arrow.height));
    leftArrow->setTag(kLeftArrowTag);
    leftArrow->setBackgroundImage(leftImage);
    rightArrow = std::make_shared<ui::Button>(
        ui::Rect(W - 20 - arrow.width, arrowY, arrow.width, arrow.height));
    rightArrow->setTag(kRightArrowTag);
    rightArrow->setBackgroundImage(ui::Image::named("img_righe_slide_icon"));
    // Both arrows share one action, and `showBeforeOrNextEvent` tells them apart by tag.
    for (auto& button : {leftArrow, rightArrow}) {
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &EventsViewController::showBeforeOrNextEvent));
        root.addSubview(button);
    }

    root.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        ui::weakCallback(this, &EventsViewController::singleTapToHiddenOrShowExceptScrollView)));

    // The bar sits on the screen's bottom edge, since the root view starts `viewBeginPointY` down.
    toolBarView =
        std::make_shared<ui::View>(ui::Rect(0, H - viewBeginPointY - kBarHeight, W, kBarHeight));
    toolBarView->setBackgroundColor(ui::Color::black());
    // The bar's tags reuse the arrows' values (100 and 101). They don't clash, because each set
    // goes to its own action method.
    auto share = makeBarButton({15, 7, 30, 30}, kShareTag);
    share->setBackgroundImage(ui::Image::named("btn_share_icon"));
    auto signUp = makeBarButton({W - 45, 7, 30, 30}, kSignUpTag);
    signUp->setBackgroundImage(ui::Image::named("btn_more_icon"));
    // The details button is centred: with W = 375 its x is (375 − 180) / 2 = 97.5.
    auto details = makeBarButton({(W - 180) / 2, 3, 180, 38}, kDetailsTag);
    details->setBackgroundColor(ui::Color::white());
    details->setCornerRadius(5);
    details->setTitle("查看详情");
    details->setTitleColor(ui::Color::black());
    root.addSubview(toolBarView);

    // The background picture covers the same frame as the scroll view and starts invisible.
    // `showBackgroundImage` fades it in.
    myBGImageView = CustomBGImageView::create({0, -viewBeginPointY, W, H});
    myBGImageView->setAlpha(0);
    root.addSubview(myBGImageView);

    ::NavigationBar::setBackButtonTitle(*this, "");
    // The panel gets the height of the visible area below the bars. Chosen buttons come back to
    // `shareButtonAction`.
    sharePanel_.install(root, H - viewBeginPointY,
                        ui::weakCallback(this, &EventsViewController::shareButtonAction));
}

// This must be called only after `toolBarView` exists, since the button is added to it.
std::shared_ptr<ui::Button> EventsViewController::makeBarButton(ui::Rect frame, int tag) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTag(tag);
    button->addAction(ui::ControlEvent::TouchUpInside,
                      ui::weakCallback(this, &EventsViewController::selectedBottomToolBarButton));
    toolBarView->addSubview(button);
    return button;
}

void EventsViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    setTitle(Language::text("iphone.tabbar.events.title", "events"));
    requestData();
}

void EventsViewController::requestData() {
    // Both requests share one overlay. The list's answer hides it, but the all-list answer does
    // not; a failure of either request hides it.
    auto overlay = ui::ProgressHUD::show(view(), {.animated = true});
    auto& gateway = QNRequestManager::sharedManager();
    gateway.POSTOpenSrv(kListService, nullptr,
                        ui::weakCallback(this, &EventsViewController::didAnswerList, overlay),
                        ui::weakCallback(this, &EventsViewController::didFailList, overlay));
    // Only a failing status of this answer is acted on, by showing its code; its data is never
    // read.
    gateway.POSTOpenSrv(kAllListService, nullptr,
                        ui::weakCallback(this, &EventsViewController::didAnswerAllList),
                        ui::weakCallback(this, &EventsViewController::didFailAllList, overlay));
}

void EventsViewController::didAnswerList(const Overlay& overlay, const RequestOperation&,
                                         QNRequestManager::Answer answer) {
    overlay->hide(true);
    // When the status is not yes, the picture covers the old events and the answer's code is
    // shown.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) {
        showBackgroundImage();
        answer.showCode();
        return;
    }
    auto events = GatewayList::objects(ResponseHelper::getResultList(answer));
    if (!events || events->empty()) {
        // The previous events, if any, stay behind the picture.
        showBackgroundImage();
        return;
    }
    hideBackgroundImage();
    // Events and picture addresses are rebuilt in the same order, so index i of each names the
    // same event.
    effectiveDataSource = std::move(*events);
    imagesArray.clear();
    for (const auto& event : effectiveDataSource) {
        imagesArray.push_back(foundation::Json::labelText(event, "activty_img_path"));
    }
    loadEventsScrollViewWithImagesUrls(imagesArray);
}

void EventsViewController::didFailList(const Overlay& overlay, const RequestOperation*,
                                       const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    overlay->hide(true);
    showBackgroundImage();
}

void EventsViewController::didAnswerAllList(const RequestOperation&,
                                            QNRequestManager::Answer answer) {
    if (ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    answer.showCode();
}

void EventsViewController::didFailAllList(const Overlay& overlay, const RequestOperation*,
                                          const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    overlay->hide(true);
}

void EventsViewController::showBackgroundImage() {
    toolBarView->setAlpha(0);
    myBGImageView->setAlpha(1);
}

void EventsViewController::hideBackgroundImage() {
    toolBarView->setAlpha(1);
    myBGImageView->setAlpha(0);
}

void EventsViewController::showPicture(const std::shared_ptr<ui::ImageView>& view,
                                       std::optional<size_t> index) {
    // A null view, an absent index or one past the carousel's pictures leaves the page as it is.
    if (!view || !index || *index >= carousel.count()) return;
    web::ImageDownloader::shared().setImage(view, carousel.pictures()[*index],
                                            ui::Image::named("placeholder640"));
}

void EventsViewController::loadEventsScrollViewWithImagesUrls(
    const std::vector<std::string>& urls) {
    // An empty list changes nothing.
    if (urls.empty()) return;
    double W = scrollWidth, H = scrollHeight;
    carousel.setPictures(urls);
    // The single page from an earlier load is removed first, so at most one exists at a time.
    if (singleImageView) {
        singleImageView->removeFromSuperview();
        singleImageView.reset();
    }
    // With one event, the content is only W wide, so nothing scrolls. The arrows are hidden, and
    // one page laid over the left page shows the picture.
    if (urls.size() == 1) {
        eventsScrollView->setContentSize({W, 0});
        eventsScrollView->setContentOffset({0, 0});
        leftArrow->setHidden(true);
        rightArrow->setHidden(true);
        singleImageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, W, H));
        eventsScrollView->addSubview(singleImageView);
        showPicture(singleImageView, 0);
        return;
    }
    // With two or more events, the content is 3W wide and the offset of W shows the centre page,
    // with its neighbours filled on either side.
    eventsScrollView->setContentSize({3 * W, 0});
    eventsScrollView->setContentOffset({W, 0});
    leftArrow->setHidden(false);
    rightArrow->setHidden(false);
    showPicture(leftImageView, carousel.left());
    showPicture(centerImageView, carousel.centre());
    showPicture(rightImageView, carousel.right());
}

void EventsViewController::reloadImageAfterScroll() {
    // `carousel` settles its index from where the scroll stopped, for example at 2W after a right
    // arrow. Then all three pages are redrawn around the new centre.
    carousel.settle(eventsScrollView->contentOffset().x, scrollWidth);
    showPicture(centerImageView, carousel.centre());
    showPicture(leftImageView, carousel.left());
    showPicture(rightImageView, carousel.right());
}

void EventsViewController::stepEnded() {
    // With fewer than two pictures there is no carousel to step.
    if (imagesArray.empty() || carousel.count() < 2) return;
    reloadImageAfterScroll();
    // Jumping back to W without animation keeps the new centre in the middle page, so the next
    // step can go either way.
    eventsScrollView->setContentOffset({scrollWidth, 0});
}

void EventsViewController::didEndDecelerating(ui::ScrollView&) {
    stepEnded();
}

void EventsViewController::didEndScrollingAnimation(ui::ScrollView&) {
    stepEnded();
}

void EventsViewController::showBeforeOrNextEvent(ui::Control& arrow) {
    // The left arrow slides to 0 and the right one to 2W. The end of that slide calls
    // `didEndScrollingAnimation`, which re-centres the pages.
    double x = arrow.tag() == kLeftArrowTag ? 0 : 2 * scrollWidth;
    eventsScrollView->setContentOffset({x, 0}, true);
}

void EventsViewController::moveBy(const std::shared_ptr<ui::View>& view, double dy) {
    if (!view) return;
    ui::Rect f = view->frame();
    // Only y changes; the position along x and the size are kept.
    view->setFrame({f.x(), f.y() + dy, f.width(), f.height()});
}

void EventsViewController::singleTapToHiddenOrShowExceptScrollView() {
    auto navigation = navigationController();
    if (!navigation) return;
    double W = scrollWidth, H = scrollHeight, top = viewBeginPointY;
    auto movers = {std::static_pointer_cast<ui::View>(leftArrow),
                   std::static_pointer_cast<ui::View>(rightArrow),
                   std::static_pointer_cast<ui::View>(myBGImageView),
                   std::static_pointer_cast<ui::View>(sharePanel_.shareView())};
    // When the bar was hidden, the bar is shown again and every view moves back up by the top
    // height. The bottom bar slides up to H − top − 40 over 0.4 s.
    if (navigation->isNavigationBarHidden()) {
        navigation->setNavigationBarHidden(false);
        eventsScrollView->setFrame({0, -top, W, H});
        for (auto& view : movers) moveBy(view, -top);
        auto bar = toolBarView;
        ui::View::animate(0.4, [bar, W, H, top] {
            bar->setFrame({0, H - top - kToggledBarHeight, W, kToggledBarHeight});
        });
    } else {
        // When hiding, everything moves down by the top height. The bottom bar is placed at H −
        // 40, then slides off to y = H over 0.3 s.
        navigation->setNavigationBarHidden(true);
        eventsScrollView->setFrame({0, 0, W, H});
        for (auto& view : movers) moveBy(view, top);
        toolBarView->setFrame({0, H - kToggledBarHeight, W, kToggledBarHeight});
        auto bar = toolBarView;
        ui::View::animate(0.3, [bar, W, H] { bar->setFrame({0, H, W, kToggledBarHeight}); });
    }
}

// The pointer points into `effectiveDataSource` and holds only until the next list answer replaces
// it.
const nlohmann::json* EventsViewController::currentEvent() const {
    size_t index = carousel.currentIndex();
    if (!effectiveDataSource.is_array() || index >= effectiveDataSource.size()) return nullptr;
    return &effectiveDataSource[index];
}

void EventsViewController::selectedBottomToolBarButton(ui::Control& button) {
    switch (button.tag()) {
        case kShareTag:
            // Sharing checks for WeChat at each tap. Without it, an alert is shown instead of the
            // panel.
            if (!WeChatApi::current()->isWXAppInstalled()) {
                MessageAlert::show("您还没安装微信，不支持分享功能");
                return;
            }
            sharePanel_.slideUp();
            return;
        case kSignUpTag:
            // A logged-out member gets the login page. A logged-in one must confirm, and OK calls
            // `signUpRequest`.
            if (!QNLoginStatus::sharedInstance().isLoggedIn()) {
                if (auto navigation = navigationController()) {
                    navigation->pushViewController(std::make_shared<QNLoginViewController>(), true);
                }
                return;
            }
            MessageAlert::show(
                "确定要报名参加此活动吗？",
                {.button = "确定",
                 .onOk = ui::weakCallback(this, &EventsViewController::signUpRequest),
                 .cancelButton = "取消"});
            return;
        case kDetailsTag: {
            auto detail = std::make_shared<EventsDetailViewController>();
            // The detail page gets a copy of the middle event. With none, it keeps its empty
            // object.
            if (const auto* event = currentEvent()) detail->setMyDict(*event);
            if (auto navigation = navigationController()) {
                navigation->pushViewController(detail, true);
            }
            return;
        }
        default:
            return;
    }
}

void EventsViewController::signUpRequest() {
    // `currentEvent` may be null here, and it is passed on as it is.
    EventSignUp::signUp(currentEvent());
}

void EventsViewController::shareButtonAction(ui::Button& button) {
    if (sharePanel_.choose(button)) sendLinkContent();
}

void EventsViewController::sendLinkContent() {
    const nlohmann::json* event = currentEvent();
    // With no current event, `send` receives nullopt.
    LinkSharePanel::send(event ? LinkShare::forEvent(*event, sharePanel_.scene()) : std::nullopt);
}
