#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/AlertViewDelegate.h"
#include "ui/View.h"

namespace ui {

class Button;

enum class AlertStyle { Alert, ActionSheet };

// A modal message with buttons.
//
// Button indices: an alert's cancel button (when given) is 0 and the other buttons follow in
// order; an action sheet lists its other buttons from 0 and the cancel button last. `show` puts
// the alert in the process-wide AlertQueue, which shows one alert at a time over the key
// window's alert layer: its view covers the window and takes every touch. `dismissWithButton`
// (a button's tap does it) closes it, tells the delegate and the callback, and the queue shows
// the next one. The delegate is held weakly and the callback should be a weakCallback, so that
// an alert outliving its screen reports to nobody.
class AlertView : public std::enable_shared_from_this<AlertView> {
public:
    using ButtonCallback = std::function<void(AlertView&, int buttonIndex)>;

    struct Options {
        std::string title{};
        std::string message{};
        std::string cancelButton{};  // "" for none
        std::vector<std::string> otherButtons{};
        int tag = 0;
        ButtonCallback onButton{};
    };

    explicit AlertView(Options options, AlertStyle style = AlertStyle::Alert);
    virtual ~AlertView();
    static std::shared_ptr<AlertView> make(Options options) {
        return std::make_shared<AlertView>(std::move(options));
    }

    AlertStyle style() const { return style_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // All buttons in index order.
    const std::vector<std::string>& buttonTitles() const { return buttons_; }
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    // -1 when there is none.
    int cancelButtonIndex() const { return cancelIndex_; }
    // Adds a button (before an action sheet's cancel button); answers its index.
    int addButton(const std::string& title);
    // The index of the first button with that title, or -1.
    int indexOfButton(const std::string& title) const;

    void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }
    AlertViewDelegate* delegate() const { return delegate_; }

    // Queues the alert (shown at once when none is shown). Showing it twice does nothing.
    void show();
    // Closes the alert as a tap on the button does: the delegate and callback hear the index.
    // A queued alert not shown yet leaves the queue. Nothing for an index out of range.
    void dismissWithButton(int buttonIndex);
    bool isVisible() const { return visible_; }

    // The view covering the window while the alert shows (null before).
    const std::shared_ptr<View>& view() const { return view_; }
    // The button views of the shown alert, in index order.
    const std::vector<std::shared_ptr<Button>>& buttonViews() const { return buttonViews_; }

private:
    friend class AlertQueue;
    void present(View* layer);
    void buildView(Rect area);
    void removeView();

    AlertStyle style_;
    std::string title_;
    std::string message_;
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    int tag_ = 0;
    WeakDelegate<AlertViewDelegate> delegate_;
    ButtonCallback onButton_;
    bool visible_ = false;
    bool queued_ = false;
    bool dismissed_ = false;
    std::shared_ptr<View> view_;
    std::vector<std::shared_ptr<Button>> buttonViews_;
};

using AlertViewPtr = std::shared_ptr<AlertView>;

}  // namespace ui
