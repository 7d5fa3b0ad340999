#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/Color.h"
#include "ui/Image.h"

namespace ui {

class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };

// A button on a navigation bar: a title, an image or a view of its own, and the action a tap
// sends. The bar that shows the item listens to its changes and redraws itself.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    using Action = std::function<void(BarButtonItem&)>;

    struct Options {
        std::string title{};
        ImagePtr image{};
        BarButtonItemStyle style = BarButtonItemStyle::Plain;
        Action action{};
        int tag = 0;
        std::optional<Color> tintColor{};
    };

    BarButtonItem() = default;
    explicit BarButtonItem(Options options);
    static std::shared_ptr<BarButtonItem> make(Options options) {
        return std::make_shared<BarButtonItem>(std::move(options));
    }
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const ImagePtr& image() const { return image_; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    BarButtonItemStyle style() const { return style_; }
    // Colour of the title and image; none takes the bar's tint.
    const std::optional<Color>& tintColor() const { return tintColor_; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    void setAction(Action action) { action_ = std::move(action); }
    // What a tap on the item does: the action, when the item is enabled and shown.
    void perform();

    // The bar showing the item (one at a time) listens here.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void changed();

    std::string title_;
    ImagePtr image_;
    std::shared_ptr<View> customView_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<Color> tintColor_;
    bool hidden_ = false;
    bool enabled_ = true;
    int tag_ = 0;
    Action action_;
    std::function<void()> changed_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace ui
