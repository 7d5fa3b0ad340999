#include "ui/ImageView.h"

#include <algorithm>

namespace ui {

ImageView::ImageView(ImagePtr image) : image_(std::move(image)) {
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
    if (url != imageUrl_ || !image) return false;
    setImage(std::move(image));
    return true;
}

Rect ImageView::imageRect() const {
    const auto& shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    if (!shown) return {};
    Rect box = bounds();
    Size own = shown->size();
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
            double s = contentMode_ == ContentMode::AspectFit ? std::min(sx, sy) : std::max(sx, sy);
            double w = own.width * s;
            double h = own.height * s;
            return {box.midX() - w / 2, box.midY() - h / 2, w, h};
        }
    }
    return box;
}

Size ImageView::sizeThatFits(Size) const {
    return image_ ? image_->size() : Size{};
}

}  // namespace ui
