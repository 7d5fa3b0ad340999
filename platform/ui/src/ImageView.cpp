/*
 * Shows one image, placed within the bounds by the content mode. When highlighted and a
 * highlighted image is set, it shows that one instead. An image can also be awaited by URL:
 * setImageUrl shows a placeholder and remembers the URL, and deliverImage accepts a later image
 * only for that same URL. describe() reports the image by its name, or else by the file name in
 * the URL. layoutType() lists the properties a layout file may set.
 */
#include "ui/ImageView.h"

#include <algorithm>

#include "ui/LayoutProperty.h"

namespace ui {

ImageView::ImageView(ImagePtr image) : image_(std::move(image)) {
    // The view starts at the image's own size in points.
    if (image_) setFrame({0, 0, image_->size().width, image_->size().height});
}

void ImageView::setImage(ImagePtr image) {
    if (image == image_) return;
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImagePtr image) {
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void ImageView::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
}

void ImageView::setImageUrl(std::string url, ImagePtr placeholder) {
    imageUrl_ = std::move(url);
    setImage(std::move(placeholder));
}

bool ImageView::deliverImage(const std::string& url, ImagePtr image) {
    // A reply for an earlier URL, or a null image, is dropped so that it cannot replace the newer
    // request's result.
    if (url != imageUrl_ || !image) return false;
    setImage(std::move(image));
    return true;
}

Rect ImageView::imageRect() const {
    const auto& shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    if (!shown) return {};
    Rect box = bounds();
    Size own = shown->size();
    // An image with no area fills the bounds rather than dividing by zero below.
    if (own.width <= 0 || own.height <= 0) return box;
    switch (contentMode_) {
        case ContentMode::ScaleToFill:
            return box;
        case ContentMode::Center:
            return {box.midX() - own.width / 2, box.midY() - own.height / 2, own.width, own.height};
        case ContentMode::AspectFit:
        case ContentMode::AspectFill: {
            double sx = box.width() / own.width;
            double sy = box.height() / own.height;
            // Fit takes the smaller scale so the whole image shows; fill takes the larger so the
            // image covers the bounds. With bounds 200×100 and a 50×50 image, sx is 4 and sy is 2.
            // Fit gives 100×100 at x 50. Fill gives 200×200 at y −50, overflowing top and bottom.
            double s = contentMode_ == ContentMode::AspectFit ? std::min(sx, sy) : std::max(sx, sy);
            double w = own.width * s;
            double h = own.height * s;
            return {box.midX() - w / 2, box.midY() - h / 2, w, h};
        }
    }
    return box;
}

// The proposed size is ignored. The answer is the normal image's size, even while the highlighted
// image is shown.
Size ImageView::sizeThatFits(Size) const {
    return image_ ? image_->size() : Size{};
}

namespace {

// A downloaded picture has no name of its own: it goes by the file its address names
// ("http://host/img/banner2.jpg?v=3" is "banner2.jpg").
std::string fileNameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    auto scheme = path.find("://");
    if (scheme != std::string::npos && path.find('/', scheme + 3) == std::string::npos) return "";
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

ViewDescription ImageView::describe() const {
    std::string name = imageNameOf(image());
    // The URL's file name is used only when an image is actually set.
    if (name.empty() && image()) name = fileNameOf(imageUrl());
    if (name.empty()) return {.tap = tapOfCaption(*this)};
    // Views laid over a picture are read on their own.
    return {.kind = ViewKind::Image,
            .imageName = name,
            .inside = ViewDescription::Inside::Walk,
            .tap = tapOfCaption(*this)};
}

LayoutType ImageView::layoutType() {
    using namespace LayoutProperty;
    return {.name = "ImageView",
            .base = "View",
            .maker = [] { return View::make<ImageView>(); },
            .properties = {
                {"image", imageProperty<ImageView>(
                              [](ImageView& v, ImagePtr i) { v.setImage(std::move(i)); })},
                {"highlightedImage", imageProperty<ImageView>([](ImageView& v, ImagePtr i) {
                     v.setHighlightedImage(std::move(i));
                 })},
                {"contentMode", choiceProperty<ImageView, ContentMode>(
                                    {{"scaleToFill", ContentMode::ScaleToFill},
                                     {"aspectFit", ContentMode::AspectFit},
                                     {"aspectFill", ContentMode::AspectFill},
                                     {"center", ContentMode::Center}},
                                    [](ImageView& v, ContentMode m) { v.setContentMode(m); })},
            }};
}

}  // namespace ui
