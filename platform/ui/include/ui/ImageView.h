#pragma once

#include <string>

#include "ui/Image.h"
#include "ui/View.h"

namespace ui {

enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

// Shows an image in its bounds as the content mode says. A picture from the network is given
// as a URL with a placeholder shown until the image downloader sets the real image (and only
// while the URL is still the one asked for).
class ImageView : public View {
public:
    ImageView() = default;
    explicit ImageView(Rect frame) : View(frame) {}
    explicit ImageView(ImagePtr image);
    std::string typeName() const override { return "ImageView"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);

    // The address of the picture to download; setting it shows the placeholder at once.
    const std::string& imageUrl() const { return imageUrl_; }
    void setImageUrl(std::string url, ImagePtr placeholder = nullptr);
    // For the downloader: sets the image only when `url` is still the view's URL.
    bool deliverImage(const std::string& url, ImagePtr image);

    // Where the image is drawn within the bounds (empty rect without an image).
    Rect imageRect() const;
    // The image's own size (0 x 0 without one).
    Size sizeThatFits(Size size) const override;

private:
    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::string imageUrl_;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace ui
