#pragma once

#include <memory>
#include <string>

#include "ui/Image.h"

namespace ui {

// What a tab root shows where its stacks are listed (the side menu's rows): a title, an image
// and a tag.
class TabBarItem {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, ImagePtr image, int tag)
        : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    std::string title_;
    ImagePtr image_;
    int tag_ = 0;
};

}  // namespace ui
