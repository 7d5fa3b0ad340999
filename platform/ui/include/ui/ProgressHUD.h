#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace ui {

// Spinner with an optional text, or the text alone (a toast).
enum class ProgressHUDMode { Indeterminate, Text };

struct ProgressHUDOptions {
    std::string text{};
    ProgressHUDMode mode = ProgressHUDMode::Indeterminate;
    bool animated = false;
};

// The progress overlay: a box with a spinner (and a text) over a view. While shown it covers
// the view and takes all its touches, and the field being edited under it gives up the
// keyboard; a toast (text mode) shows its text without blocking.
// Shown over a window it goes into the window's overlay layer, above every screen. Hiding with
// animation fades it out over 0.3 s on the clock and takes its touches away at once.
class ProgressHUD : public View {
public:
    static constexpr double kFadeDuration = 0.3;

    using Options = ProgressHUDOptions;

    explicit ProgressHUD(Rect frame, Options options = {});
    ~ProgressHUD() override;
    std::string typeName() const override { return "ProgressHUD"; }
    ViewDescription describe() const override;

    // Shows a new overlay over `view` (null: nothing, answers null).
    static std::shared_ptr<ProgressHUD> show(const std::shared_ptr<View>& view,
                                             Options options = {});
    // A toast: the text alone, hidden (animated) after `seconds` on the clock.
    static std::shared_ptr<ProgressHUD> showText(const std::shared_ptr<View>& view,
                                                 std::string text, double seconds);
    // The overlays over `view` that are still showing, oldest first. Each is hidden through
    // its own handle, by whoever showed it.
    static std::vector<std::shared_ptr<ProgressHUD>> allFor(const View& view);

    ProgressHUDMode mode() const { return mode_; }
    const std::string& text() const { return textLabel_->text(); }
    bool isShowing() const { return showing_; }

    void hide(bool animated);
    // Hides after `seconds` on the clock (a later hide or another hideAfterDelay wins).
    void hideAfterDelay(double seconds, bool animated = true);

    std::shared_ptr<View> hitTest(Point p) override;
    void layoutSubviews() override;

private:
    void attachParts();
    void finishHide();

    ProgressHUDMode mode_;
    std::shared_ptr<View> box_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> textLabel_;
    bool showing_ = true;
    std::shared_ptr<foundation::Timer> hideTimer_;
};

using ProgressHUDPtr = std::shared_ptr<ProgressHUD>;

}  // namespace ui
