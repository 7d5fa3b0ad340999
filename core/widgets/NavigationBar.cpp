/*
 * Sets what a screen's navigation bar shows: a back-button title placed on the screen one below it
 * in the navigation stack, and an image scaled to the bar's height in place of the title. The
 * functions keep no state of their own and need no order of calls.
 */
#include "core/widgets/NavigationBar.h"

#include <algorithm>

#include "ui/BarButtonItem.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

namespace NavigationBar {

void setBackButtonTitle(ui::ViewController& screen, const std::string& title) {
    auto navigation = screen.navigationController();
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    auto at = std::find_if(stack.begin(), stack.end(), [&screen](const auto& controller) {
        return controller.get() == &screen;
    });
    // A screen missing from the stack has no back button, and at begin() there is no controller
    // below it to hold the item.
    if (at == stack.end() || at == stack.begin()) return;
    auto below = *(at - 1);
    below->navigationItem().setBackBarButtonItem(
        ui::BarButtonItem::make({.title = title, .style = ui::BarButtonItemStyle::Plain}));
}

ui::Size titleViewSizeForImage(ui::Size size) {
    // For a 200×88 image the scale is 44/88 = 0.5, giving 100×44; a 60×30 image is returned
    // unchanged. A height of zero or less is also returned unchanged, so there is never a division
    // by zero.
    if (size.height <= kTitleViewMaxHeight || size.height <= 0) return size;
    double scale = kTitleViewMaxHeight / size.height;
    return {size.width * scale, kTitleViewMaxHeight};
}

void setTitleViewWithImage(ui::ViewController& screen, const ui::ImagePtr& image) {
    if (!image) return;
    ui::Size size = titleViewSizeForImage(image->size());
    ui::Rect frame(0, 0, size.width, size.height);
    // The wrapper and the image view share one frame at the origin, so the image fills the title
    // view exactly.
    auto titleView = std::make_shared<ui::View>(frame);
    auto imageView = std::make_shared<ui::ImageView>(frame);
    imageView->setContentMode(ui::ContentMode::AspectFit);
    imageView->setImage(image);
    titleView->addSubview(imageView);
    screen.navigationItem().setTitleView(titleView);
}

}  // namespace NavigationBar
