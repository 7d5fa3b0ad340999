/*
 * Runs an endless banner by recycling three image views in a paging scroll view three frames wide.
 * The view rests on the middle page; after each move the index shifts and the three views are
 * reloaded around it. create must run setUpCycleScrollView before any list arrives, since loading
 * uses the scroll and image views. Moves end either in didComeToRest (drags) or in
 * autoScrollBanner (timer), and both update the index, page control and caption. A drag stops the
 * timer, and it starts again once scrolling rests.
 */
#include "core/widgets/ImageRollingCycleView.h"

#include "core/util/QNColor.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

namespace {

// Wraps in both directions: wrap(-1, 5) = 4 and wrap(5, 5) = 0. A count of 0 returns 0 instead of
// dividing by zero.
int wrap(int index, int count) {
    return count > 0 ? ((index % count) + count) % count : 0;
}

ui::ImagePtr placeholder() {
    return ui::Image::named(ImageRollingCycleView::kPlaceholderImage);
}

}  // namespace

ImageRollingCycleView::ImageRollingCycleView(ui::Rect frame)
    : ui::View(frame),
      autoScrollTimer_(*this, kAutoScrollInterval, [this] { autoScrollBanner(); }) {}

ImageRollingCycleView::~ImageRollingCycleView() = default;

void ImageRollingCycleView::didMoveToWindow() {
    // Lets the timer pause and resume as the banner leaves or enters a window.
    autoScrollTimer_.windowChanged();
}

std::shared_ptr<ImageRollingCycleView> ImageRollingCycleView::create(ui::Rect frame) {
    auto banner = std::make_shared<ImageRollingCycleView>(frame);
    banner->setUpCycleScrollView();
    return banner;
}

std::vector<std::string> ImageRollingCycleView::cycleImagesUrls() const {
    return cycleImagesUrls_ ? *cycleImagesUrls_ : std::vector<std::string>{};
}

void ImageRollingCycleView::setUpCycleScrollView() {
    // Sizes are cached once here and every later layout uses them, so frame changes after create
    // are not followed.
    viewWidth_ = frame().width();
    viewHeight_ = frame().height();
    cycleScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, viewWidth_, viewHeight_));
    currentImageIndex_ = 0;
    cycleScrollView_->setDelegate(this);
    cycleScrollView_->setPagingEnabled(true);
    cycleScrollView_->setBounces(false);
    cycleScrollView_->setShowsHorizontalScrollIndicator(false);
    cycleScrollView_->setShowsVerticalScrollIndicator(false);
    addSubview(cycleScrollView_);
    scrollViewAddImageViews();
}

void ImageRollingCycleView::scrollViewAddImageViews() {
    auto make = [this](int column) {
        auto view = std::make_shared<ui::ImageView>(
            ui::Rect(viewWidth_ * column, 0, viewWidth_, viewHeight_));
        view->setContentMode(ui::ContentMode::ScaleToFill);
        cycleScrollView_->addSubview(view);
        return view;
    };
    leftImageView_ = make(0);
    centerImageView_ = make(1);
    rightImageView_ = make(2);
}

void ImageRollingCycleView::loadCycleViewWithImagesUrls(const std::vector<std::string>& urls) {
    // An equal list returns early, leaving the index, pictures and timer as they are.
    if (cycleImagesUrls_ && *cycleImagesUrls_ == urls) return;
    cycleImagesUrls_ = urls;
    currentImageIndex_ = 0;
    int n = count();
    // With 0 or 1 picture there is no indicator and no timer, scrolling is off, and the content is
    // one frame wide at offset 0.
    if (n < 2) {
        if (cyclePageControl_ && cyclePageControl_->superview()) {
            cyclePageControl_->removeFromSuperview();
        }
        stopAutoScrollTimer();
        cycleScrollView_->setScrollEnabled(false);
        cycleScrollView_->setContentSize({viewWidth_, 0});
        cycleScrollView_->setContentOffset({0, 0}, true);
        if (n == 1) {
            // The single picture goes to the left view because it is the one at offset 0.
            loadPicture(leftImageView_, 0);
        } else {
            // Forgets the address it showed, so a picture still on its way stays away.
            leftImageView_->setImageUrl({}, placeholder());
        }
        return;
    }
    cycleScrollView_->setScrollEnabled(true);
    // The content is three frames wide and set to the middle page, so the centre view shows and a
    // swipe either way reaches a neighbour.
    cycleScrollView_->setContentSize({3 * viewWidth_, 0});
    cycleScrollView_->setContentOffset({viewWidth_, 0}, false);
    scrollViewImageViewSetDeafultImages();
    addCyclePageControl();
    initBannerAutoScrollTimer();
}

void ImageRollingCycleView::scrollViewImageViewSetDeafultImages() {
    showPicturesAroundIndex();
}

void ImageRollingCycleView::showPicturesAroundIndex() {
    int n = count();
    if (n == 0) return;
    loadPicture(centerImageView_, currentImageIndex_);
    // For n = 3 and index 0: centre 0, left wrap(-1, 3) = 2, right 1. For n = 2, left and right
    // both show index 1.
    loadPicture(leftImageView_, wrap(currentImageIndex_ - 1, n));
    loadPicture(rightImageView_, wrap(currentImageIndex_ + 1, n));
}

void ImageRollingCycleView::loadPicture(const std::shared_ptr<ui::ImageView>& view, int index) {
    // The index must be in range; callers pass 0 with at least one address, or a wrapped index.
    const std::string& url = (*cycleImagesUrls_)[static_cast<size_t>(index)];
    // The same address again keeps the picture it already shows.
    if (view->imageUrl() == url && view->image() && view->image() != placeholder()) return;
    web::ImageDownloader::shared().setImage(view, url, placeholder());
}

void ImageRollingCycleView::addCyclePageControl() {
    if (cyclePageControl_ && cyclePageControl_->superview())
        cyclePageControl_->removeFromSuperview();
    int n = count();
    // The indicator is sized for n pages, centred horizontally, 20 above the bottom edge.
    ui::Size size = ui::PageControl::sizeForNumberOfPages(n);
    cyclePageControl_ = std::make_shared<ui::PageControl>(ui::Rect(0, 0, size.width, size.height));
    cyclePageControl_->setCenter({viewWidth_ / 2, viewHeight_ - 20});
    cyclePageControl_->setPageIndicatorTintColor(QNColor::pageControlWetherCurrentPageColor(false));
    cyclePageControl_->setCurrentPageIndicatorTintColor(
        QNColor::pageControlWetherCurrentPageColor(true));
    cyclePageControl_->setNumberOfPages(n);
    cyclePageControl_->setCurrentPage(0);
    addSubview(cyclePageControl_);
}

void ImageRollingCycleView::setScrollViewImageViewsContentMode(ui::ContentMode mode) {
    for (auto* view : {&leftImageView_, &centerImageView_, &rightImageView_}) {
        (*view)->setContentMode(mode);
    }
}

void ImageRollingCycleView::loadBottomLabelWithLabelTextItems(
    const std::vector<std::string>& items) {
    // The new strip starts without text; setBottomLabelTextWithIndex fills it on the next move.
    labelTextItems_ = items;
    if (bottomLabel_) bottomLabel_->removeFromSuperview();
    bottomLabel_ = std::make_shared<ui::Label>(ui::Rect(0, viewHeight_ - 20, viewWidth_, 20));
    bottomLabel_->setBackgroundColor(ui::Color::black().withAlpha(0.6));
    bottomLabel_->setTextAlignment(ui::TextAlignment::Left);
    bottomLabel_->setTextColor(ui::Color::white());
    bottomLabel_->setFont(ui::Font::system(12));
    addSubview(bottomLabel_);
}

void ImageRollingCycleView::setBottomLabelTextWithIndex(int index) {
    if (labelTextItems_.empty() || !bottomLabel_) return;
    // An index past the captions, such as fewer captions than pictures, keeps the old text.
    if (index < 0 || index >= static_cast<int>(labelTextItems_.size())) return;
    bottomLabel_->setText(labelTextItems_[static_cast<size_t>(index)]);
}

void ImageRollingCycleView::initBannerAutoScrollTimer() {
    autoScrollTimer_.start();
}

void ImageRollingCycleView::stopAutoScrollTimer() {
    autoScrollTimer_.stop();
}

void ImageRollingCycleView::autoScrollBanner() {
    if (count() < 2) return;
    // The left view, which shows the picture before, stands in for the centre while the views
    // are reassigned; then the new centre slides in from the right.
    cycleScrollView_->setContentOffset({0, 0}, false);
    reloadImageViewAfterAutoScroll();
    cycleScrollView_->setContentOffset({viewWidth_, 0}, true);
    // The indicator and caption follow the index that reloadImageViewAfterAutoScroll just
    // advanced.
    if (cyclePageControl_) cyclePageControl_->setCurrentPage(currentImageIndex_);
    setBottomLabelTextWithIndex(currentImageIndex_);
}

void ImageRollingCycleView::reloadImageViewAfterAutoScroll() {
    currentImageIndex_ = wrap(currentImageIndex_ + 1, count());
    showPicturesAroundIndex();
}

void ImageRollingCycleView::reloadImageAfterScroll() {
    double x = cycleScrollView_->contentOffset().x;
    // With W = 320, a rest at 0 means the previous picture and a rest at 640 the next. A rest at
    // 320 (dragged back) keeps the index, but the views still reload.
    if (x < viewWidth_) {
        currentImageIndex_ = wrap(currentImageIndex_ - 1, count());
    } else if (x > viewWidth_) {
        currentImageIndex_ = wrap(currentImageIndex_ + 1, count());
    }
    showPicturesAroundIndex();
}

void ImageRollingCycleView::willBeginDragging(ui::ScrollView&) {
    stopAutoScrollTimer();
}

void ImageRollingCycleView::didEndDragging(ui::ScrollView&, bool willDecelerate) {
    // Released right on a page: no deceleration follows, so this is where it comes to rest.
    if (!willDecelerate) didComeToRest();
}

void ImageRollingCycleView::didEndDecelerating(ui::ScrollView&) {
    didComeToRest();
}

void ImageRollingCycleView::didComeToRest() {
    // Below two pictures scrolling is off, so there is no page to settle or timer to restart.
    if (count() < 2) return;
    reloadImageAfterScroll();
    // Snaps back to the middle without animation, after the reload has put the same picture in the
    // centre view, so nothing visibly jumps.
    cycleScrollView_->setContentOffset({viewWidth_, 0}, false);
    if (cyclePageControl_) cyclePageControl_->setCurrentPage(currentImageIndex_);
    setBottomLabelTextWithIndex(currentImageIndex_);
    // Restarts the timer so the next step comes a full interval after the rest.
    initBannerAutoScrollTimer();
}
