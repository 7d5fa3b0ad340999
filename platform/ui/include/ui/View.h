#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/ViewDescription.h"
#include "ui/WeakDelegate.h"

namespace ui {

class GestureRecognizer;
struct LayoutType;
class Window;
struct Touch;

// A property change recorded by an animation, for the renderer to draw values in between.
struct PropertyAnimation {
    using Value = std::variant<double, Rect, Color>;
    std::string property;  // "frame", "bounds", "alpha", "backgroundColor"
    Value from, to;
    double start = 0, duration = 0;
};

struct Shadow {
    Color color = Color::black();
    Size offset{0, -3};
    double radius = 3;
    double opacity = 0;  // 0: no shadow
    // The shape that casts it, in the view's bounds coordinates. Without one the view's
    // background casts it (a clear view casts none); with one the shadow is drawn whatever the
    // background, as the phone does for an explicit shadow path.
    std::optional<Rect> path;
    bool operator==(const Shadow&) const = default;
};

// Which of a view's margins and sizes follow its superview when the superview's size changes,
// as the phone's autoresizing does. Combine them; a change is shared among the flexible parts
// of an axis in proportion to their sizes before it (evenly when all of them are zero).
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1u << 0,
    AutoresizingFlexibleWidth = 1u << 1,
    AutoresizingFlexibleRightMargin = 1u << 2,
    AutoresizingFlexibleTopMargin = 1u << 3,
    AutoresizingFlexibleHeight = 1u << 4,
    AutoresizingFlexibleBottomMargin = 1u << 5,
};

// The base view.
//
// A view holds model values only: an animation sets the model value at once and records what
// the renderer needs to draw the values in between. Views are touched on the main thread only.
// Ownership runs strong down the tree (a view owns its subviews) and weak up (its superview).
// Hit testing walks subviews front to back and skips hidden views, views with alpha below 0.01,
// views with user interaction off and points outside a clipping ancestor; the deepest view wins.
//
// Layout: a view that needs layout (it was made, resized, or asked with setNeedsLayout) marks
// its ancestors, so one `layoutIfNeeded` on the root lays out exactly the views that need it,
// including views added since the last pass; a pass that leaves new work (a layoutSubviews
// that resized an ancestor) is repeated. Whatever reads the tree for a person (the renderer,
// the window's touches, the driver) calls it on the root first, so nothing is drawn or hit
// before it is laid out. A size change also resizes the subviews by their autoresizing masks.
class View : public SharedDelegate<View> {
public:
    View();
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    template <class T = View, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // What the view is, for the screen as text and for layout files ("View", "Label", ...).
    virtual std::string typeName() const { return "View"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h); each view
    // class that layout files may name gives its own.
    static LayoutType layoutType();
    // What a person finds in it, for the test driver and scripts; a plain view is no element.
    virtual ViewDescription describe() const;

    Rect frame() const { return frame_; }
    virtual void setFrame(Rect frame);
    // Bounds: origin is the scroll offset, size follows the frame.
    Rect bounds() const {
        return {boundsOrigin_.x, boundsOrigin_.y, frame_.width(), frame_.height()};
    }
    void setBoundsOrigin(Point origin);
    Point center() const { return {frame_.midX(), frame_.midY()}; }
    void setCenter(Point center);

    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    Color borderColor() const { return borderColor_; }
    void setBorder(double width, Color color);
    const Shadow& shadow() const { return shadow_; }
    void setShadow(const Shadow& shadow);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    // The tree.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOf(const View& ancestor) const;
    std::shared_ptr<View> viewWithTag(int tag);
    std::shared_ptr<View> findByName(const std::string& name);
    // The window this view is in, if any.
    Window* window() const;
    // Hidden itself or any ancestor hidden, or alpha below 0.01 anywhere up the tree.
    bool isVisibleInTree() const;

    // Coordinates.
    Point convertToView(Point p, const View* other) const;  // other null: the root's space
    Point convertFromView(Point p, const View* other) const;
    Rect convertRectToView(Rect r, const View* other) const;

    // Hit testing in this view's own coordinates.
    virtual bool pointInside(Point p) const;
    virtual std::shared_ptr<View> hitTest(Point p);

    // Layout hooks.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_ || subtreeNeedsLayout_; }
    void layoutIfNeeded();
    virtual Size sizeThatFits(Size size) const { return size; }
    void sizeToFit();
    // Asks the window to draw the view (and what it holds) again in its next frame, where it
    // is by then. Cheap: a view asks its window once per frame however often it calls.
    void setNeedsDisplay();
    // Moves whenever the view or anything it holds may draw differently: a change it told
    // (setNeedsDisplay), a move, a subview added or gone. A renderer may keep a picture of a
    // view while this stays the same.
    uint64_t changeStamp() const { return changeStamp_; }
    // Where the view and its subviews draw, in its own coordinates with its top left at 0,0:
    // its drawn bounds and, unless it clips, its visible subviews' (model values).
    Rect drawnExtent() const;
    // `rect`, in this view's bounds coordinates, as it lands in its window: scrolled and moved
    // by every ancestor, cut by those that clip. Empty when the view is in no window, or it or
    // an ancestor is hidden.
    Rect rectInWindow(Rect rect) const;

    // Gestures.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return gestureRecognizers_;
    }

    // Animations: `changes` sets model values; each animatable change (frame, bounds, alpha,
    // background colour) made inside is recorded for the renderer. `completion(true)` runs as a
    // task when the run loop's clock reaches the end (at once, queued, for a zero duration).
    static void animate(double duration, const std::function<void()>& changes,
                        std::function<void(bool)> completion = nullptr, double delay = 0);
    // Runs `changes` with nothing recorded, also inside an animation's changes: layout that
    // follows an animated change (rows placed for a new scroll offset) jumps to its place.
    static void performWithoutAnimation(const std::function<void()>& changes);
    const std::vector<PropertyAnimation>& animations() const { return animations_; }
    void removeAllAnimations();
    // The value the renderer draws at `time` (model value when no animation covers it).
    Rect presentationFrame(double time) const;
    // The bounds drawn at `time`: their origin is the scroll offset, which glides.
    Rect presentationBounds(double time) const;
    double presentationAlpha(double time) const;
    Color presentationBackgroundColor(double time) const;

    // Touch handling, as the phone's responder chain does it: the touch dispatcher hands the
    // view that was hit each phase of a touch (in window coordinates); a view that does not
    // handle touches passes them on to its superview.
    virtual void touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    // Asked for each recogniser of an ancestor before a touch that hit this view reaches it;
    // a control answers false for an ancestor's single tap so that its own action wins.
    virtual bool allowsAncestorGesture(const GestureRecognizer&) const { return true; }

    // Called on every view of a subtree when it enters or leaves a window (window() says
    // which), after the move.
    virtual void didMoveToWindow() {}
    virtual void didMoveToSuperview() {}

protected:
    // The part of its bounds coordinates the view itself draws in, before its subviews: its
    // bounds and what its shadow casts. A view that draws past its bounds says so here.
    virtual Rect drawnBounds() const;
    void recordAnimation(const std::string& property, PropertyAnimation::Value from,
                         PropertyAnimation::Value to);
    // Forgets the recorded animations of one property (a later move took over from them).
    void removeAnimations(const std::string& property);

private:
    friend class Window;
    void setWindowRecursively(Window* window);
    // Tells every view of the subtree that its window changed.
    void notifyWindowChanged();
    // Adds what the view draws now to its window's damage at once, before a change moves or
    // hides it.
    void damageDrawnArea();
    // Moves the change stamp of this view and its ancestors; answers the window at the root.
    Window* stampChange();
    // Tells the ancestors that something below them needs layout.
    void markAncestorsForLayout();
    void layoutSubtree();
    void resizeSubviews(Size oldSize);

    Rect frame_;
    Point boundsOrigin_;
    Color backgroundColor_ = Color::clear();
    double alpha_ = 1.0;
    bool hidden_ = false;
    int tag_ = 0;
    bool clipsToBounds_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    Shadow shadow_;
    bool userInteractionEnabled_ = true;
    bool needsLayout_ = true;
    bool subtreeNeedsLayout_ = false;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    std::string name_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<View> superview_;
    Window* window_ = nullptr;
    // The window that will draw this view again in its next frame, if asked (setNeedsDisplay).
    Window* displayAskedOf_ = nullptr;
    uint64_t changeStamp_ = 0;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    std::vector<PropertyAnimation> animations_;
};

using ViewPtr = std::shared_ptr<View>;

}  // namespace ui
