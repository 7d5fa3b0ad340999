/*
 * Pages through the photos at full screen width in a horizontal paging scroll view, starting at
 * index, with "page/count" as the title. viewDidLoad shows the counter for index + 1 and builds
 * one image view per photo, placed side by side. didScroll recomputes the page from the offset on
 * each scroll.
 */
#include "sites/oldsitepage/MainTopViewPicsDetailViewController.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

int MainTopViewPicsDetailViewController::photoCount() const {
    return picsArray.is_array() ? static_cast<int>(picsArray.size()) : 0;
}

void MainTopViewPicsDetailViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    showCounter(index + 1);
    initScrollView();
}

void MainTopViewPicsDetailViewController::showCounter(int page) {
    setTitle(std::to_string(page) + "/" + std::to_string(photoCount()));
}

void MainTopViewPicsDetailViewController::initScrollView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    int n = photoCount();
    scrollView = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, w, h - 64));
    scrollView->setName("photoPager");
    scrollView->setContentSize({w * n, 0});
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setPagingEnabled(true);
    view()->addSubview(scrollView);
    // The offset w * index opens on the chosen photo; index 2 on a 375-wide screen sets x to 750.
    scrollView->setContentOffset({w * index, 0});
    scrollView->setDelegate(this);
    auto placeholder = ui::Image::named("icon_tavo5t~iphone");
    for (int i = 0; i < n; ++i) {
        // The pictures stand at the screen's width less 200 from the top.
        auto photo = std::make_shared<ui::ImageView>(ui::Rect(i * w, w - 200, w, h / 3));
        auto path = foundation::Json::text(picsArray[static_cast<size_t>(i)], "img_path");
        if (path && !path->empty()) {
            web::ImageDownloader::shared().setImage(photo, ServerPath::urlForPath(*path),
                                                    placeholder);
        } else {
            photo->setImageUrl("", placeholder);
        }
        scrollView->addSubview(photo);
    }
}

void MainTopViewPicsDetailViewController::didScroll(ui::ScrollView& scroll) {
    // With width 375, an offset of 740 gives 1.97, which truncates to 1, so the title shows page
    // 2.
    double w = ui::Screen::main().width();
    // The page whose start is at or before the left edge: truncated, not rounded.
    showCounter(static_cast<int>(scroll.contentOffset().x / w) + 1);
}
