#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ui/Geometry.h"
#include "ui/LayoutBindingError.h"
#include "ui/NavigationItem.h"
#include "ui/OutletBinder.h"
#include "ui/TabBarItem.h"
#include "ui/View.h"

namespace ui {

class NavigationController;

// How a container's transition between two children looks: the new view simply over the old
// one, or fading in over it for the whole duration.
enum class TransitionStyle { None, CrossDissolve };

// Where a controller stands between the appearance calls.
enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };

// A screen: it owns a view tree, loaded on first access, and is told when it appears.
//
// Loading: `view()` loads the view once. A controller whose `layoutName()` is not empty gets the
// tree of `<resources>/layouts/<layoutName>.json`; its declared outlets are set and its declared
// actions connected to the controls' touch-up-inside, and any misfit throws LayoutBindingError
// naming the file and element (see there). Without a layout it gets a plain view: the screen's
// size less the 64 pt of status and navigation bar when it is already in a navigation stack,
// the whole screen otherwise (whoever shows it sizes it anyway). Then `viewDidLoad` runs.
//
// Appearance: will/did appear and disappear are called by whoever shows or hides the controller
// (the window, a navigation controller, a container) through begin/endAppearanceTransition, which
// keep the calls balanced and pass them on to the children shown inside this one.
//
// Controllers are held by shared_ptr; the tree of controllers is strong down (children) and weak
// up (parent). Main thread only.
class ViewController : public SharedDelegate<ViewController> {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The layout file's name without ".json", or "" for a view built in code.
    virtual std::string layoutName() const { return ""; }
    // The class's name as C++ spells it (for messages).
    std::string className() const;

    // The view, loaded on first access.
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }

    const std::string& title() const { return title_; }
    // Also the navigation item's title.
    void setTitle(std::string title);
    NavigationItem& navigationItem() { return navigationItem_; }
    const NavigationItem& navigationItem() const { return navigationItem_; }
    // None until one is set (a list of stacks shows an empty title then).
    const std::shared_ptr<TabBarItem>& tabBarItem() const { return tabBarItem_; }
    void setTabBarItem(std::shared_ptr<TabBarItem> item) { tabBarItem_ = std::move(item); }

    // The tree of controllers.
    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    // The nearest navigation controller up the tree, if any.
    std::shared_ptr<NavigationController> navigationController() const;
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    // Adds a child (taking it from any other parent) and tells it `willMoveToParent(this)`; the
    // container calls the child's `didMoveToParent` once its view is in place.
    void addChild(const std::shared_ptr<ViewController>& child);
    // Leaves the parent and tells `didMoveToParent(nullptr)`; the container calls
    // `willMoveToParent(nullptr)` before.
    void removeFromParent();

    // Told by a container before the controller joins or leaves it (null: leaving) and once it
    // has joined or left; containers that move children themselves call them.
    virtual void willMoveToParent(ViewController* /*parent*/) {}
    virtual void didMoveToParent(ViewController* /*parent*/) {}

    // Appearance, called by whoever shows or hides the controller.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    AppearState appearState() const { return appearState_; }
    bool isAppeared() const { return appearState_ == AppearState::Appeared; }

    // Container helpers: show a child's view in `container` with all the calls (add, appear when
    // this controller is on screen, moved to parent), or take it away again.
    void showChild(const std::shared_ptr<ViewController>& child, View& container, Rect frame);
    void hideChild(const std::shared_ptr<ViewController>& child);
    // Swaps two children: `to`'s view goes where `from`'s is (above it), `animations` run over
    // `duration` on the clock in the given style, then `from`'s view leaves. Appearance calls
    // at the start and the end; the parent-move calls are the caller's, as in any container.
    void transition(const std::shared_ptr<ViewController>& from,
                    const std::shared_ptr<ViewController>& to, double duration,
                    TransitionStyle style, std::function<void()> animations,
                    std::function<void(bool)> completion);

protected:
    // Builds the view: the layout or a plain view. Override to build in code and call setView.
    virtual void loadView();
    void setView(std::shared_ptr<View> view);

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    // The children that appear and disappear with this controller: by default those whose view
    // is inside this controller's view.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;

    // Outlets and actions of the layout, declared (in the constructor) before the view loads.
    // An outlet takes the view of that name when it is of type T (or derives from it).
    template <class T>
    void declareOutlet(const std::string& name, std::shared_ptr<T>& slot) {
        outlets_.declare(name, slot);
    }
    // An action the layout connects to a control's touch-up-inside; it runs only while the
    // controller lives.
    void declareAction(const std::string& name, std::function<void()> action);
    // The same for a member function of the controller: declareAction("onLoginClick",
    // &QNLoginViewController::onLoginClick).
    template <class T>
    void declareAction(const std::string& name, void (T::*action)()) {
        static_assert(std::is_base_of_v<ViewController, T>, "an action of the controller itself");
        declareAction(name, [this, action] { (static_cast<T*>(this)->*action)(); });
    }

private:
    friend class NavigationController;
    void loadFromLayout(const std::string& name);
    // Makes this controller the view's "delegate" or "dataSource" as a layout asks; answers why
    // not when it cannot be.
    std::optional<std::string> connectOwner(const std::shared_ptr<View>& view,
                                            const std::string& property);
    void setParent(const std::shared_ptr<ViewController>& parent) { parent_ = parent; }

    std::shared_ptr<View> view_;
    bool loading_ = false;
    std::string title_;
    NavigationItem navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    AppearState appearState_ = AppearState::Disappeared;
    bool appearAnimated_ = false;
    OutletBinder outlets_;
    std::map<std::string, std::function<void()>> actions_;
    // Views the layout made this controller the delegate of, with how to undo it.
    std::vector<std::pair<std::weak_ptr<View>, std::function<void(View&)>>> ownerConnections_;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace ui
