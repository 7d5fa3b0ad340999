#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "ui/DamageRegion.h"
#include "ui/GestureRecognizer.h"
#include "ui/TouchDispatcher.h"
#include "ui/View.h"
#include "ui/ViewController.h"

namespace ui {

class FirstResponder;

// The one window: the root of the view tree, the size of the screen. It shows its root view
// controller's view filling it, above it the keyboard while a view of the window edits text,
// and above everything two layers that let touches through where they hold nothing: the
// overlay layer (progress overlays shown over the whole window) and on top the alert layer (the
// alert shown now covers the window and takes every touch). Touches enter the tree here,
// through one touch dispatcher. Main thread only.
//
// The keyboard is a plain panel of the phone keyboard's height along the bottom: screens move
// their fields up out of its way as they would on the phone, and it takes the touches that land
// on it. It shows from the moment a view of this window takes the keyboard (FirstResponder)
// until editing ends.
class Window : public View {
public:
    Window();
    explicit Window(Rect frame);
    static std::shared_ptr<Window> make() { return std::make_shared<Window>(); }
    std::string typeName() const override { return "Window"; }

    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    // The old root disappears and the new one appears when the window is visible.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Makes this the application's key window, shows it and makes its root appear.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    // One phase of a finger's touch in window coordinates; answers the view it went to.
    std::shared_ptr<View> sendTouch(const Touch& touch);
    // A whole tap (began, 0.05 s on the clock, ended); answers the view that was hit.
    std::shared_ptr<View> tap(Point point);

    // The layers above the root view.
    View& overlayLayer();
    View& alertLayer();
    // Keeps the keyboard and the two layers above anything else added to the window.
    void bringLayersToFront();

    // The phone keyboard's height on a screen that wide: 216 pt, 226 pt from 414 pt on.
    static double keyboardHeight(double screenWidth);
    bool isKeyboardShown() const;
    // Where the keyboard is, in the window (empty while it is not shown).
    Rect keyboardFrame() const;

    void setFrame(Rect frame) override;

    // What to draw again. Views tell their window what changed (setNeedsDisplay, and at once
    // where they were before they move or hide), and views in motion (DisplayState) are drawn
    // frame after frame while they are in this window and shown; nothing out of the window
    // costs a frame.
    //
    // Adds `rect` (window points) to what the next frame draws.
    void addDamage(Rect rect);
    // Lays the window out and answers what must be drawn at `time` to show it as it is then,
    // within the window's bounds; what it answers is taken (the next call answers what changed
    // after).
    DamageRegion takeDamage(double time);
    // When the next frame is due for a motion in this window: infinity when none is, `now`
    // (or earlier) when one changes every frame or has ended and still needs its last frame.
    double nextFrameTime(double now) const;
    // Called by setNeedsDisplay: `view` is drawn where it is at the next frame.
    void askToDisplay(std::weak_ptr<View> view);

    ~Window() override;

private:
    friend class FirstResponder;
    // A view of this window took the keyboard, or gave it up.
    void setKeyboardShown(bool shown);
    void installLayers();
    std::shared_ptr<ViewController> root_;
    std::shared_ptr<View> keyboard_;
    std::shared_ptr<View> overlayLayer_;
    std::shared_ptr<View> alertLayer_;
    TouchDispatcher dispatcher_;
    bool visible_ = false;
    DamageRegion damage_;
    std::vector<std::weak_ptr<View>> askedToDisplay_;
    // The time the last damage was taken for; motions that ended before it have been drawn.
    double lastFrameTime_ = -std::numeric_limits<double>::infinity();
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace ui
