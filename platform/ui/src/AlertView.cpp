/*
 * Builds and runs a modal alert or action sheet. The constructor orders the button titles: cancel
 * comes first for an alert and last for a sheet, and addButton keeps a sheet's cancel last. show
 * hands the alert to AlertQueue, which calls present when its turn comes, and present builds the
 * view tree into the given layer. A button tap calls dismissWithButton, which removes the view,
 * notifies the delegate and callback, and then lets the queue move on. The flags queued_, visible_
 * and dismissed_ stop a second show or a second dismissal.
 */
#include "ui/AlertView.h"

#include <algorithm>

#include "ui/AlertQueue.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace ui {

namespace {
constexpr double kAlertWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kPadding = 16;
const Color kButtonColor = Color::rgb(0, 122, 255);
}  // namespace

AlertView::AlertView(Options options, AlertStyle style)
    : style_(style),
      title_(std::move(options.title)),
      message_(std::move(options.message)),
      tag_(options.tag),
      onButton_(std::move(options.onButton)) {
    bool hasCancel = !options.cancelButton.empty();
    // With cancel "No" and others {"A", "B"}, an alert gets [No, A, B] with cancelIndex_ 0, and a
    // sheet gets [A, B, No] with cancelIndex_ 2.
    if (style_ == AlertStyle::Alert && hasCancel) {
        buttons_.push_back(options.cancelButton);
        cancelIndex_ = 0;
    }
    for (auto& title : options.otherButtons) buttons_.push_back(title);
    if (style_ == AlertStyle::ActionSheet && hasCancel) {
        cancelIndex_ = static_cast<int>(buttons_.size());
        buttons_.push_back(options.cancelButton);
    }
}

AlertView::~AlertView() = default;

int AlertView::addButton(const std::string& title) {
    // On a sheet, new titles go in just before cancel, and cancel's index moves up. For example,
    // [A, No] with cancel 1 becomes [A, C, No]: the call returns 1 and cancel becomes 2.
    if (style_ == AlertStyle::ActionSheet && cancelIndex_ >= 0) {
        buttons_.insert(buttons_.begin() + cancelIndex_, title);
        return cancelIndex_++;
    }
    // An alert appends even when cancel sits at index 0, so cancelIndex_ stays valid.
    buttons_.push_back(title);
    return numberOfButtons() - 1;
}

int AlertView::indexOfButton(const std::string& title) const {
    auto it = std::find(buttons_.begin(), buttons_.end(), title);
    // Returns the first button with that title, or -1 when none has it.
    return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

void AlertView::show() {
    // Calling again while waiting or on screen does nothing. dismissed_ is cleared so the alert
    // can be dismissed once more after this show.
    if (queued_ || visible_) return;
    dismissed_ = false;
    queued_ = true;
    // shared_from_this needs the alert to be owned by a shared_ptr already.
    AlertQueue::shared().enqueue(shared_from_this());
}

void AlertView::present(View* layer) {
    visible_ = true;
    // Without a layer, the view is built to screen size but is not added anywhere.
    Rect area = layer ? layer->bounds() : Screen::main().bounds();
    buildView(area);
    if (layer) {
        layer->addSubview(view_);
        // Raises the alert layer above its siblings in the window so the alert covers other
        // content.
        if (auto window = layer->superview())
            window->bringSubviewToFront(layer->shared_from_this());
    }
}

void AlertView::removeView() {
    visible_ = false;
    queued_ = false;
    if (view_) view_->removeFromSuperview();
    view_.reset();
    buttonViews_.clear();
}

void AlertView::dismissWithButton(int buttonIndex) {
    // Ignores out-of-range indices, and taps that come after a dismissal or while the alert is not
    // queued.
    if (dismissed_ || !queued_ || buttonIndex < 0 || buttonIndex >= numberOfButtons()) return;
    // Keeps the alert alive through the handlers and the queue removal, either of which may drop
    // the last other reference.
    auto keep = shared_from_this();
    dismissed_ = true;
    removeView();
    auto delegate = delegate_.lock();
    if (delegate) delegate->clickedButtonAtIndex(*this, buttonIndex);
    if (onButton_) {
        // Calls a copy, so the callback may replace onButton_ while it runs.
        auto callback = onButton_;
        callback(*this, buttonIndex);
    }
    if (delegate) delegate->didDismissWithButtonIndex(*this, buttonIndex);
    // Alerts shown by the handlers above wait behind those queued before them.
    AlertQueue::shared().remove(*this);
}

void AlertView::buildView(Rect area) {
    buttonViews_.clear();
    // The root view fills the whole area with translucent black; the box sits on top of it.
    view_ = std::make_shared<View>(Rect(0, 0, area.width(), area.height()));
    view_->setName(style_ == AlertStyle::Alert ? "alert" : "actionSheet");
    view_->setBackgroundColor(Color::black().withAlpha(0.4));

    bool sheet = style_ == AlertStyle::ActionSheet;
    // A sheet spans the area less 8 points on each side, because boxX centres it.
    double boxWidth = sheet ? area.width() - 16 : kAlertWidth;
    double textWidth = boxWidth - 2 * kPadding;
    auto box = std::make_shared<View>();
    box->setBackgroundColor(Color::gray(0.97));
    box->setCornerRadius(sheet ? 4 : 7);
    box->setClipsToBounds(true);

    // y grows to become the box's height. It starts with padding only when there is text to show.
    double y = title_.empty() && message_.empty() ? 0 : kPadding;
    auto addText = [&](const std::string& text, Font font) {
        if (text.empty()) return;
        auto label = std::make_shared<Label>();
        label->setText(text);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        Size fit = label->sizeThatFits({textWidth, 0});
        label->setFrame({kPadding, y, textWidth, fit.height});
        box->addSubview(label);
        y += fit.height + 4;
    };
    addText(title_, sheet ? Font::system(13) : Font::bold(17));
    addText(message_, Font::system(13));
    // Swaps the last label's 4-point gap for full padding. For example, a title 20 high gives y =
    // 16 + 20 + 4 = 40, then 52.
    if (!title_.empty() || !message_.empty()) y += kPadding - 4;

    auto makeButton = [&](int index, Rect frame) {
        auto button = std::make_shared<Button>(frame, ButtonType::System);
        button->setTitle(buttons_[static_cast<size_t>(index)]);
        button->setTitleColor(kButtonColor);
        if (index == cancelIndex_) button->titleLabel()->setFont(Font::bold(17));
        button->setBorder(0.5, Color::gray(0.8));
        button->addAction(ControlEvent::TouchUpInside, weakCallback(this, [this, index](Control&) {
                              dismissWithButton(index);
                          }));
        buttonViews_.push_back(button);
        box->addSubview(button);
    };
    int count = numberOfButtons();
    // Only a two-button alert puts its buttons side by side; sheets and all other counts stack
    // full width.
    if (!sheet && count == 2) {
        makeButton(0, {0, y, boxWidth / 2, kButtonHeight});
        makeButton(1, {boxWidth / 2, y, boxWidth / 2, kButtonHeight});
        y += kButtonHeight;
    } else {
        for (int i = 0; i < count; ++i) {
            makeButton(i, {0, y, boxWidth, kButtonHeight});
            y += kButtonHeight;
        }
    }
    double boxX = (area.width() - boxWidth) / 2;
    // A sheet sits 8 points above the bottom, and an alert is centred. For example, height 480 and
    // y 140 gives boxY 170.
    double boxY = sheet ? area.height() - y - 8 : (area.height() - y) / 2;
    box->setFrame({boxX, boxY, boxWidth, y});
    view_->addSubview(box);
}

}  // namespace ui
