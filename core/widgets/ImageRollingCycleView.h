#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/ScrollView.h"
#include "ui/View.h"
#include "ui/ViewTimer.h"

// An endless banner of pictures from addresses. A paging scroll view three frames wide holds
// three image views (left, centre, right) whose pictures are reassigned after every move, so
// the centre one is always shown and the member can page on either way without end. With two
// or more pictures a page indicator shows the position and a timer moves on one picture every
// 2.0 s; a drag stops the timer and the next step comes 2.0 s after the scroll comes to rest.
// With one picture or none it stands still, without indicator. The timer ticks only while the
// banner is in the window: while its screen is covered or its tab hidden it stands still, and
// it goes on from the same picture, with the time that was left, when it shows again.
//
// Pictures come through the image downloader with the "img-picture-1" placeholder until they
// arrive. The timer and the downloader hold the banner weakly: a banner that goes away stops
// its timer and ignores pictures that arrive late. The banner takes no taps of its own.
class ImageRollingCycleView : public ui::View, private ui::ScrollViewDelegate {
public:
    static constexpr double kAutoScrollInterval = 2.0;
    static constexpr const char* kPlaceholderImage = "img-picture-1";

    explicit ImageRollingCycleView(ui::Rect frame);
    ~ImageRollingCycleView() override;
    // Blank and still until a list arrives.
    static std::shared_ptr<ImageRollingCycleView> create(ui::Rect frame);

    // A list equal to the current one changes nothing (position and timer go on). Any other
    // starts again at its first picture; an empty list shows the placeholder alone.
    void loadCycleViewWithImagesUrls(const std::vector<std::string>& urls);
    // A caption strip along the bottom, one text per picture, shown from the next move on; a
    // second call replaces the strip.
    void loadBottomLabelWithLabelTextItems(const std::vector<std::string>& items);
    void setBottomLabelTextWithIndex(int index);
    void setScrollViewImageViewsContentMode(ui::ContentMode mode);

    // The timer's step: the next picture slides in from the right.
    void autoScrollBanner();
    // Starts the 2.0 s timer again (a running one is stopped first).
    void initBannerAutoScrollTimer();
    void stopAutoScrollTimer();

    double viewWidth() const { return viewWidth_; }
    double viewHeight() const { return viewHeight_; }
    // Index into cycleImagesUrls of the picture in the centre.
    int currentImageIndex() const { return currentImageIndex_; }
    const std::shared_ptr<ui::ScrollView>& cycleScrollView() const { return cycleScrollView_; }
    // None until a list of two or more pictures was loaded; out of the banner while it shows
    // fewer.
    const std::shared_ptr<ui::PageControl>& cyclePageControl() const { return cyclePageControl_; }
    const std::shared_ptr<ui::ImageView>& leftImageView() const { return leftImageView_; }
    const std::shared_ptr<ui::ImageView>& centerImageView() const { return centerImageView_; }
    const std::shared_ptr<ui::ImageView>& rightImageView() const { return rightImageView_; }
    // None until captions are given.
    const std::shared_ptr<ui::Label>& bottomLabel() const { return bottomLabel_; }
    const std::vector<std::string>& labelTextItems() const { return labelTextItems_; }
    // Empty until the first list.
    std::vector<std::string> cycleImagesUrls() const;
    const ui::ViewTimer& autoScrollTimer() const { return autoScrollTimer_; }

    void didMoveToWindow() override;

private:
    void setUpCycleScrollView();
    void scrollViewAddImageViews();
    void scrollViewImageViewSetDeafultImages();
    void addCyclePageControl();
    void reloadImageViewAfterAutoScroll();
    void reloadImageAfterScroll();
    // The centre, left and right views as the index says.
    void showPicturesAroundIndex();
    void loadPicture(const std::shared_ptr<ui::ImageView>& view, int index);
    int count() const { return static_cast<int>(cycleImagesUrls_ ? cycleImagesUrls_->size() : 0); }
    void didComeToRest();

    // ScrollViewDelegate.
    void willBeginDragging(ui::ScrollView& scrollView) override;
    void didEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void didEndDecelerating(ui::ScrollView& scrollView) override;

    double viewWidth_ = 0;
    double viewHeight_ = 0;
    int currentImageIndex_ = 0;
    std::shared_ptr<ui::ScrollView> cycleScrollView_;
    std::shared_ptr<ui::PageControl> cyclePageControl_;
    std::shared_ptr<ui::ImageView> leftImageView_;
    std::shared_ptr<ui::ImageView> centerImageView_;
    std::shared_ptr<ui::ImageView> rightImageView_;
    std::shared_ptr<ui::Label> bottomLabel_;
    std::vector<std::string> labelTextItems_;
    std::optional<std::vector<std::string>> cycleImagesUrls_;
    ui::ViewTimer autoScrollTimer_;
};
