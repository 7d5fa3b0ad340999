/*
 * Manages a controller's lazily loaded root view, its tree of parent and child controllers, and
 * appearance callbacks for the children whose views sit inside its own. view() builds the view on
 * first use through loadView, which loads a named layout or makes a plain white view sized to the
 * screen, then calls viewDidLoad. Appearance goes in two steps, beginAppearanceTransition and then
 * endAppearanceTransition, each passed on to the children being shown. showChild, hideChild and
 * transition order these steps around adding and removing views. Loading a layout binds outlets,
 * hooks declared actions to controls, and makes the controller a delegate or data source; the
 * destructor runs the undo step kept for each connection.
 */
#include "ui/ViewController.h"

#include <algorithm>
#include <cstdlib>

#include "ui/LayoutLoader.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/WeakCallback.h"

namespace ui {

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // Views may outlive their controller (a caller kept one): they must not call a dead owner.
    for (auto& [weak, clear] : ownerConnections_) {
        // Each undo clears the slot only while it still points at this controller.
        if (auto view = weak.lock()) clear(*view);
    }
}

std::shared_ptr<View> ViewController::view() {
    // loading_ blocks re-entry: a loadView or viewDidLoad that calls view() gets the current
    // view_, possibly null, instead of recursing.
    if (!view_ && !loading_) {
        loading_ = true;
        // Resets loading_ on every way out, including an exception from loadView or viewDidLoad.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{loading_};
        loadView();
        if (!view_) {
            // loadView built nothing: a plain view keeps the controller usable.
            ViewController::loadView();
        }
        // Runs after a view exists, whether it came from the override or the fallback.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    view_ = std::move(view);
}

void ViewController::loadView() {
    // A nonempty layout name means the view comes from that layout file.
    std::string name = layoutName();
    if (!name.empty()) {
        loadFromLayout(name);
        return;
    }
    auto& screen = Screen::main();
    double height = screen.height();
    // Under a navigation controller, the view is shorter by the height of the top bars.
    if (navigationController()) height -= Screen::kTopBarsHeight;
    auto view = std::make_shared<View>(Rect(0, 0, screen.width(), height));
    view->setBackgroundColor(Color::white());
    setView(std::move(view));
}

void ViewController::setTitle(std::string title) {
    // Copied first, because the original is moved into the navigation item.
    title_ = title;
    navigationItem_.setTitle(std::move(title));
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // Finds the nearest ancestor that is a NavigationController, not only the direct parent.
    for (auto p = parent(); p; p = p->parent()) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    }
    return nullptr;
}

void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
    // Ignores null, the controller itself, and a child that is already here.
    if (!child || child.get() == this) return;
    if (child->parent().get() == this) return;
    // When the child moves from another parent, it first gets willMoveToParent(nullptr) and then
    // leaves that parent.
    if (auto old = child->parent()) {
        child->willMoveToParent(nullptr);
        child->removeFromParent();
    }
    // didMoveToParent(this) is left to the caller; showChild calls it after adding the view.
    child->willMoveToParent(this);
    children_.push_back(child);
    child->setParent(shared_from_this());
}

void ViewController::removeFromParent() {
    auto p = parent();
    if (!p) return;
    // The parent's list may hold the last strong reference.
    auto keep = shared_from_this();
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
    didMoveToParent(nullptr);
}

std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<ViewController>> shown;
    // Only children whose loaded views lie inside this view take part; children without a loaded
    // view are skipped.
    if (!view_) return shown;
    for (auto& child : children_) {
        auto childView = child->viewIfLoaded();
        if (childView && childView->isDescendantOf(*view_)) shown.push_back(child);
    }
    return shown;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    auto keep = shared_from_this();
    if (appearing) {
        // A repeated begin in the same direction is ignored, so each side gets a single
        // will-callback; a begin in the other direction goes ahead.
        if (appearState_ == AppearState::Appeared || appearState_ == AppearState::Appearing) return;
        appearState_ = AppearState::Appearing;
        appearAnimated_ = animated;
        // Loads the view before viewWillAppear, so the callback can use it.
        loadViewIfNeeded();
        viewWillAppear(animated);
    } else {
        if (appearState_ == AppearState::Disappeared || appearState_ == AppearState::Disappearing) {
            return;
        }
        appearState_ = AppearState::Disappearing;
        appearAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Children get their callbacks after the parent, drawn from the children shown at this moment.
    for (auto& child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    auto keep = shared_from_this();
    // Completes only a transition that is open; otherwise nothing happens, for the children too.
    if (appearState_ == AppearState::Appearing) {
        appearState_ = AppearState::Appeared;
        viewDidAppear(appearAnimated_);
    } else if (appearState_ == AppearState::Disappearing) {
        appearState_ = AppearState::Disappeared;
        viewDidDisappear(appearAnimated_);
    } else {
        return;
    }
    for (auto& child : childrenForAppearance()) child->endAppearanceTransition();
}

void ViewController::showChild(const std::shared_ptr<ViewController>& child, View& container,
                               Rect frame) {
    if (!child) return;
    addChild(child);
    auto childView = child->view();
    childView->setFrame(frame);
    // Appearing counts as on screen: a child added while its parent is appearing begins appearing
    // now.
    bool onScreen = isAppeared() || appearState_ == AppearState::Appearing;
    if (onScreen) child->beginAppearanceTransition(true, false);
    container.addSubview(childView);
    // Ends the child's transition only if the parent has already finished. While the parent is
    // still appearing, its own endAppearanceTransition reaches the child, whose view is now
    // inside.
    if (onScreen && isAppeared()) child->endAppearanceTransition();
    child->didMoveToParent(this);
}

void ViewController::hideChild(const std::shared_ptr<ViewController>& child) {
    if (!child || child->parent().get() != this) return;
    auto keep = child;
    child->willMoveToParent(nullptr);
    // Any state but Disappeared, Appearing included, gets a disappearance transition.
    bool shown = child->appearState() != AppearState::Disappeared;
    if (shown) child->beginAppearanceTransition(false, false);
    // Removed between begin and end, so the will- and did-disappear callbacks bracket the removal.
    if (auto childView = child->viewIfLoaded()) childView->removeFromSuperview();
    if (shown) child->endAppearanceTransition();
    child->removeFromParent();
}

void ViewController::transition(const std::shared_ptr<ViewController>& from,
                                const std::shared_ptr<ViewController>& to, double duration,
                                TransitionStyle style, std::function<void()> animations,
                                std::function<void(bool)> completion) {
    // Needs two distinct controllers; the superview of `from`'s view serves as the container.
    if (!from || !to || from == to) return;
    auto fromView = from->view();
    auto container = fromView->superview();
    bool onScreen = isAppeared();
    if (onScreen) {
        // The animated flag is true only for a positive duration.
        from->beginAppearanceTransition(false, duration > 0);
        to->beginAppearanceTransition(true, duration > 0);
    }
    auto toView = to->view();
    // With no container, `to`'s view is not added anywhere.
    if (container) container->addSubview(toView);
    // Fading in over the old view, which stays opaque below: halfway, half of each shows.
    double shownAlpha = toView->alpha();
    bool dissolves = style == TransitionStyle::CrossDissolve && duration > 0;
    // Starts transparent; the animation block brings it back to its own alpha, recording an alpha
    // animation.
    if (dissolves) toView->setAlpha(0);
    // Captures `from` and `to` by shared_ptr, keeping both controllers alive until the completion
    // runs.
    auto finish = [from, to, onScreen, completion = std::move(completion)](bool finished) {
        // The old view is removed only at the end, after the animation.
        if (auto v = from->viewIfLoaded()) v->removeFromSuperview();
        if (onScreen) {
            from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        if (completion) completion(finished);
    };
    // With zero duration nothing animates, and `finish` is posted to the run loop instead of
    // running here.
    View::animate(
        duration,
        [&] {
            if (animations) animations();
            if (dissolves) toView->setAlpha(shownAlpha);
        },
        std::move(finish));
}

std::string ViewController::className() const {
    // typeid of *this gives the dynamic type, so a subclass reports its own name.
    return readableTypeName(typeid(*this));
}

void ViewController::loadFromLayout(const std::string& name) {
    std::string file = LayoutLoader::pathForName(name).string();
    LayoutResult layout = loadLayoutOrThrow(file);
    std::string owner = className();
    outlets_.bind(file, layout, owner);
    for (const auto& binding : layout.actions) {
        // Every action named in the layout must be declared, even when its control is missing.
        auto declared = actions_.find(binding.action);
        if (declared == actions_.end()) {
            throw LayoutBindingError(
                file, binding.path,
                "action \"" + binding.action + "\" is not declared by " + owner);
        }
        if (!binding.control) continue;
        binding.control->addAction(binding.event,
                                   weakCallback(this, [action = declared->second](Control&) {
                                       if (action) action();
                                   }));
    }
    for (const auto& connection : layout.connections) {
        // A returned message becomes a LayoutBindingError that carries the binding's path.
        if (auto problem = connectOwner(connection.view, connection.property)) {
            throw LayoutBindingError(file, connection.path, *problem);
        }
    }
    // Set only after every binding has succeeded; a throw above leaves view_ as it was.
    setView(layout.root);
}

namespace {

// One way a layout file makes its owner a view's delegate or data source.
struct OwnerConnection {
    const char* property;
    const char* role;  // the class the owner must derive from
    // Tells whether a view is of this row's view class.
    std::function<bool(const View&)> fits;
    // Connects the owner when it plays the role, answering how to undo it (which clears the
    // slot only while it still holds this owner); none when the owner does not play it.
    std::function<std::optional<std::function<void(View&)>>(View&, ViewController&)> connect;
};

// Builds a row from a view class V and a role class Role, using the view's setter and getter for
// that slot.
template <class V, class Role>
OwnerConnection connection(const char* property, const char* role, void (V::*set)(Role*),
                           Role* (V::*get)() const) {
    return {
        property, role, [](const View& view) { return dynamic_cast<const V*>(&view); },
        [set, get](View& view, ViewController& owner) -> std::optional<std::function<void(View&)>> {
            // The owner must derive from Role; otherwise dynamic_cast gives null and the row
            // reports failure.
            auto* played = dynamic_cast<Role*>(&owner);
            if (!played) return std::nullopt;
            (static_cast<V&>(view).*set)(played);
            return [set, get, played](View& connected) {
                auto& typed = static_cast<V&>(connected);
                // Clears the slot only while it still holds this owner, so a delegate set later by
                // other code is left alone.
                if ((typed.*get)() == played) (typed.*set)(nullptr);
            };
        }};
}

// The first row of the view's kind with the property wins: a table's "delegate" is its table
// delegate before it is a scroll view's.
const std::vector<OwnerConnection>& ownerConnections() {
    // Built once, on first use.
    static const std::vector<OwnerConnection> rows = {
        connection("dataSource", "TableViewDataSource", &TableView::setDataSource,
                   &TableView::dataSource),
        connection("delegate", "TableViewDelegate", &TableView::setDelegate,
                   &TableView::tableDelegate),
        connection("delegate", "TextFieldDelegate", &TextField::setDelegate, &TextField::delegate),
        connection("delegate", "ScrollViewDelegate", &ScrollView::setDelegate,
                   &ScrollView::delegate),
    };
    return rows;
}

}  // namespace

std::optional<std::string> ViewController::connectOwner(const std::shared_ptr<View>& view,
                                                        const std::string& property) {
    for (const auto& row : ownerConnections()) {
        // Rows are tried in order, skipping a row whose name differs or whose view class does not
        // match.
        if (property != row.property || !row.fits(*view)) continue;
        auto undo = row.connect(*view, *this);
        // The first matching row decides. An owner that does not play its role is an error, and
        // later rows are not tried; for example, a table's "delegate" never falls back to the
        // scroll-view row.
        if (!undo) return "\"" + property + "\": " + className() + " is not a " + row.role;
        // Kept with a weak link to the view, so the destructor can undo it while the view lives.
        ownerConnections_.push_back({view, std::move(*undo)});
        return std::nullopt;
    }
    // No row offers this property for this kind of view.
    return "a " + view->typeName() + " has no \"" + property + "\" the owner can be";
}

void ViewController::declareAction(const std::string& name, std::function<void()> action) {
    // Declaring a name again replaces its action.
    actions_[name] = std::move(action);
}

}  // namespace ui
