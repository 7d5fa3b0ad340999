// Reading the screen as a person does: what is visible, in reading order, and where it is.

#include "driver/ScreenReader.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "DriverText.h"
#include "ui/AlertQueue.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"

namespace driver {

using foundation::Result;
using ui::Point;
using ui::Rect;
using ui::View;

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x(), b.x()), y0 = std::max(a.y(), b.y());
    double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// A view that is hidden, or whose alpha is under 0.01, counts as not shown; walks stop there, so
// nothing beneath it is read either.
bool shownItself(const View& view) {
    return !view.isHidden() && view.alpha() >= 0.01;
}

// Reading order: by the middle of each line, then from the left; ties keep tree order.
void sortReadingOrder(std::vector<UiElement>& elements) {
    // The sort is stable, so elements on the same line at the same x keep tree order. Rounding the
    // middles to whole points puts 19.6 and 20.4 on one line (both 20), which is then ordered by
    // x.
    std::stable_sort(elements.begin(), elements.end(), [](const UiElement& a, const UiElement& b) {
        double ay = std::round(a.frame.midY()), by = std::round(b.frame.midY());
        if (ay != by) return ay < by;
        return a.frame.x() < b.frame.x();
    });
}

}  // namespace

// A null window means the application's key window is looked up again at each call.
ScreenReader::ScreenReader(std::shared_ptr<ui::Window> window) : window_(std::move(window)) {}

std::shared_ptr<ui::Window> ScreenReader::window() const {
    return window_ ? window_ : ui::Application::shared().keyWindow();
}

Result<std::shared_ptr<ui::Window>> ScreenReader::requireWindow() const {
    auto w = window();
    if (!w) return fail("there is no window (none given and no key window)");
    // Layout runs before the window is handed out, so the frames read afterwards are current.
    w->layoutIfNeeded();
    return w;
}

// Answers the part of the view a person can see, in window coordinates. The view must be in this
// window and visible in its tree. Its bounds are cut down by each ancestor that clips, then by the
// window. An empty result, or one hidden entirely by an opaque view drawn above, answers none.
std::optional<Rect> ScreenReader::visibleRect(const View& view) const {
    auto w = window();
    if (!w || view.window() != w.get() || !view.isVisibleInTree()) return std::nullopt;
    Rect rect = view.convertRectToView(view.bounds(), nullptr);
    for (auto a = view.superview(); a; a = a->superview()) {
        // Scroll views cut the rect here even when they do not set clipsToBounds, so rows scrolled
        // out of a list's frame do not count as visible.
        if (a->clipsToBounds() || dynamic_cast<const ui::ScrollView*>(a.get())) {
            rect = intersect(rect, a->convertRectToView(a->bounds(), nullptr));
        }
    }
    rect = intersect(rect, w->bounds());
    if (rect.width() <= 0 || rect.height() <= 0) return std::nullopt;
    // The cover test runs on the clipped rect, so a cover needs to hide only the part that would
    // otherwise show.
    if (coveringView(view, rect)) return std::nullopt;
    return rect;
}

// An opaque view drawn above `view` (a later sibling of it or of an ancestor) that hides all of
// `rect`: a side menu under the content, a screen under the one pushed over it.
std::shared_ptr<View> ScreenReader::coveringView(const View& view, Rect rect) const {
    // Climbs from the view to the root. At each level it looks only at the siblings after the
    // current ancestor in its parent's subviews, which are drawn above it. The nearest level is
    // tried first. A partial cover never counts: the cover's own bounds, in window coordinates,
    // must contain all of `rect`.
    auto contains = [](const Rect& outer, const Rect& inner) {
        return outer.x() <= inner.x() && outer.y() <= inner.y() && outer.maxX() >= inner.maxX() &&
               outer.maxY() >= inner.maxY();
    };
    const View* child = &view;
    for (auto parent = view.superview(); parent;
         child = parent.get(), parent = parent->superview()) {
        auto& siblings = parent->subviews();
        auto at =
            std::find_if(siblings.begin(), siblings.end(),
                         [child](const std::shared_ptr<View>& s) { return s.get() == child; });
        // When the child is not among its parent's subviews, that level has no siblings to test
        // and the climb goes on.
        if (at == siblings.end()) continue;
        for (auto above = std::next(at); above != siblings.end(); ++above) {
            const View& cover = **above;
            // A cover that is hidden, partly transparent or has a see-through background lets the
            // view show through, so it is skipped.
            if (cover.isHidden() || cover.alpha() < 1 || cover.backgroundColor().alpha < 1)
                continue;
            if (contains(cover.convertRectToView(cover.bounds(), nullptr), rect)) return *above;
        }
    }
    return nullptr;
}

namespace {

// Walks a tree the way the eye does, collecting what can be read or touched.
struct Collector {
    // This is shared with the nested collectors that rowTexts makes, so rows and screens judge
    // visibility in the same way.
    std::function<std::optional<Rect>(const View&)> visible;
    std::vector<UiElement> found;

    // Only visible views become elements, and their frame is the visible part rather than the full
    // bounds.
    void add(ui::ViewDescription description, const std::shared_ptr<View>& view) {
        auto rect = visible(*view);
        if (!rect) return;
        UiElement element;
        static_cast<ui::ViewDescription&>(element) = std::move(description);
        element.view = view;
        element.frame = *rect;
        found.push_back(std::move(element));
    }

    // Texts inside a row, in reading order.
    std::vector<std::string> rowTexts(const std::shared_ptr<View>& cell) {
        // A separate collector is used so the row's contents are sorted among themselves and never
        // appear as elements of the outer walk.
        Collector inner{visible, {}};
        for (auto& sub : cell->subviews()) inner.walk(sub);
        sortReadingOrder(inner.found);
        std::vector<std::string> texts;
        for (auto& e : inner.found) {
            if (!e.text.empty())
                texts.push_back(e.text);
            else if (e.kind == ElementKind::Button && !e.imageName.empty())
                texts.push_back("<" + e.imageName + ">");
        }
        return texts;
    }

    void walk(const std::shared_ptr<View>& view) {
        if (!shownItself(*view)) return;
        auto description = view->describe();
        auto inside = description.inside;
        // For a row read as parts, its text becomes its inner texts followed by its own parts,
        // joined by " | ". For example, inner texts "A" and "B" with no parts give "A | B", and
        // the same list becomes its parts and readable words.
        if (inside == ui::ViewDescription::Inside::Parts) {
            auto texts = rowTexts(view);
            texts.insert(texts.end(), description.parts.begin(), description.parts.end());
            description.text.clear();
            for (auto& t : texts) description.text += (description.text.empty() ? "" : " | ") + t;
            description.parts = texts;
            description.readable = std::move(texts);
        }
        // A view of kind None adds no element, but its subviews can still be walked.
        if (description.kind != ElementKind::None) add(std::move(description), view);
        // Only Walk descends. A Parts row was already read through rowTexts, so walking it again
        // would list its contents twice.
        if (inside != ui::ViewDescription::Inside::Walk) return;
        // The loop runs over a copy of the subview list, so a change to that list during the walk
        // cannot invalidate it.
        for (auto& sub : std::vector<std::shared_ptr<View>>(view->subviews())) walk(sub);
    }
};

// "a disabled button", "a switch": what a message calls an element that takes no tap.
std::string kindPhrase(const ui::ViewDescription& description) {
    std::string kind = UiElement::kindName(description.kind);
    if (description.tap == ui::ViewDescription::Tap::Disabled) return "a disabled " + kind;
    return "a " + kind;
}

Point middleOf(const Rect& rect) {
    return {rect.midX(), rect.midY()};
}

}  // namespace

// The alert layer is left out here; callers that care about alerts read them from the alert queue
// instead.
std::vector<UiElement> ScreenReader::elements() const {
    auto w = window();
    if (!w) return {};
    w->layoutIfNeeded();
    Collector collector{[this](const View& v) { return visibleRect(v); }, {}};
    for (auto& sub : std::vector<std::shared_ptr<View>>(w->subviews())) {
        if (sub.get() == &w->alertLayer()) continue;
        collector.walk(sub);
    }
    sortReadingOrder(collector.found);
    return collector.found;
}

// The whole tree under the window is searched, and a visible match ends the search below it. Among
// the visible matches, the one read first wins. With none, the first invisible match in
// depth-first order sets the reason: "is hidden" when it is not visible in the tree, the covering
// view when one hides it, and otherwise "is outside the visible area" (clipped or off the window).
Result<std::shared_ptr<View>> ScreenReader::find(const std::string& name) const {
    auto w = requireWindow();
    if (!w) return w.error();
    std::shared_ptr<View> hidden;
    // Rows of a list share their views' names, and a list keeps its rows in no order on the
    // screen: the one read first is meant.
    std::vector<UiElement> shown;
    std::function<void(const std::shared_ptr<View>&)> search = [&](const std::shared_ptr<View>& v) {
        if (v->name() == name) {
            if (auto rect = visibleRect(*v)) {
                UiElement element;
                element.view = v;
                element.frame = *rect;
                shown.push_back(std::move(element));
                return;
            }
            // Only the first invisible match is kept, so the message names the shallowest,
            // earliest one.
            if (!hidden) hidden = v;
        }
        for (auto& sub : std::vector<std::shared_ptr<View>>(v->subviews())) search(sub);
    };
    search(w.value());
    sortReadingOrder(shown);
    if (!shown.empty()) return shown.front().view;
    if (hidden) {
        std::string where = " is hidden";
        if (hidden->isVisibleInTree()) {
            auto cover =
                coveringView(*hidden, hidden->convertRectToView(hidden->bounds(), nullptr));
            where =
                cover ? " is covered by " + describeView(*cover) : " is outside the visible area";
        }
        return fail("the view named " + inQuotes(name) + where);
    }
    return fail("no view named " + inQuotes(name) + " is on screen");
}

Result<std::shared_ptr<View>> ScreenReader::findText(const std::string& text) const {
    auto w = requireWindow();
    if (!w) return w.error();
    // A shown alert covers everything else.
    if (auto alert = ui::AlertQueue::shared().current(); alert && alert->view()) {
        Collector collector{[this](const View& v) { return visibleRect(v); }, {}};
        collector.walk(alert->view());
        sortReadingOrder(collector.found);
        for (auto& e : collector.found) {
            if (matches(e, text)) return e.view;
        }
    }
    // The navigation bar's subviews are collected and merged in, then the whole list is sorted
    // again, so bar items take their reading-order place among the screen's elements.
    auto all = elements();
    if (auto top = topScreen()) {
        if (auto nav = top->navigationController(); nav && nav->isViewLoaded()) {
            Collector collector{[this](const View& v) { return visibleRect(v); }, {}};
            for (auto& sub : std::vector<std::shared_ptr<View>>(nav->navigationBar().subviews())) {
                collector.walk(sub);
            }
            all.insert(all.end(), collector.found.begin(), collector.found.end());
            sortReadingOrder(all);
        }
    }
    // What can be touched wins over a caption with the same words (a title and its button).
    std::shared_ptr<View> caption;
    for (auto& e : all) {
        if (!matches(e, text)) continue;
        // Anything that is not a label or an image wins at once. For example, if a label "Save"
        // reads before a button "Save", the button is answered and the label is kept only as a
        // fallback.
        if (e.kind != ElementKind::Label && e.kind != ElementKind::Image) return e.view;
        if (!caption) caption = e.view;
    }
    if (caption) return caption;
    return fail("nothing visible shows " + inQuotes(text));
}

// Looks inside the row, in reading order, and goes into nested rows. The first match that acts on
// taps wins; otherwise the first match of any kind is answered, and none when nothing in the row
// shows the text.
std::optional<UiElement> ScreenReader::elementInRow(const View& row,
                                                    const std::string& text) const {
    Collector inner{[this](const View& v) { return visibleRect(v); }, {}};
    for (auto& sub : std::vector<std::shared_ptr<View>>(row.subviews())) inner.walk(sub);
    sortReadingOrder(inner.found);
    std::optional<UiElement> caption;
    for (auto& e : inner.found) {
        std::optional<UiElement> shown;
        if (e.kind == ElementKind::Row) shown = elementInRow(*e.view, text);
        if (!shown && matches(e, text)) shown = e;
        if (!shown) continue;
        if (shown->tap == ui::ViewDescription::Tap::Acts) return shown;
        if (!caption) caption = shown;
    }
    return caption;
}

// Climbs from the view towards the root. The first view that acts on taps takes the tap, and a
// disabled one stops the climb with an error. A view that never takes taps stops the climb too
// when it is an element of its own kind; a plain view, or one that takes none, passes the tap up.
// Reaching the root without a taker is an error.
Result<std::shared_ptr<View>> ScreenReader::tapTaker(const std::shared_ptr<View>& view) const {
    for (auto v = view; v; v = v->superview()) {
        auto shown = v->describe();
        switch (shown.tap) {
            case ui::ViewDescription::Tap::Acts:
                return v;
            case ui::ViewDescription::Tap::Disabled:
                return fail(describeView(*v) + " is disabled");
            case ui::ViewDescription::Tap::Never:
                // A plain view passes the touch on; an element of its own that is worked
                // otherwise (a picker's wheels turn) keeps it.
                if (shown.kind != ElementKind::None) {
                    return fail(describeView(*v) + " (" + kindPhrase(shown) +
                                ") is not worked by taps");
                }
                break;
            case ui::ViewDescription::Tap::TakesNone:
                break;
        }
    }
    return fail(describeView(*view) + " takes no taps, nor does anything holding it");
}

Result<ScreenReader::TapTarget> ScreenReader::tapTargetOf(const UiElement& shown) const {
    switch (shown.tap) {
        case ui::ViewDescription::Tap::Acts:
            // The tap point is always the middle of the matched element's visible frame, even when
            // its holder takes the tap, so the finger lands on the words themselves.
            return TapTarget{shown.view, middleOf(shown.frame)};
        case ui::ViewDescription::Tap::Disabled:
            return fail(kindPhrase(shown));
        case ui::ViewDescription::Tap::Never:
            return fail(kindPhrase(shown) + ", which is not worked by taps");
        case ui::ViewDescription::Tap::TakesNone:
            break;
    }
    // A caption: the tap goes to what holds it, when that takes taps (a row for its label).
    if (auto holder = shown.view->superview()) {
        if (auto taker = tapTaker(holder)) return TapTarget{taker.value(), middleOf(shown.frame)};
    }
    return fail(kindPhrase(shown) + " that takes no taps");
}

Result<std::shared_ptr<View>> ScreenReader::findTappable(const std::string& text) const {
    auto target = findTapTarget(text);
    if (!target) return target.error();
    return target.value().view;
}

// Candidates come in three groups, each sorted on its own: the shown alert, then the navigation
// bar, then the screen. An alert's match is therefore tried before anything under it. The first
// candidate that yields a target wins, and the reason from the first refused one is kept. For
// example, text shown only on a disabled button answers "\"X\" is shown only by a disabled
// button".
Result<ScreenReader::TapTarget> ScreenReader::findTapTarget(const std::string& text) const {
    auto w = requireWindow();
    if (!w) return w.error();
    Collector onTop{[this](const View& v) { return visibleRect(v); }, {}};
    if (auto alert = ui::AlertQueue::shared().current(); alert && alert->view()) {
        onTop.walk(alert->view());
    }
    Collector bar{onTop.visible, {}};
    if (auto navigationBar = shownNavigationBar()) {
        for (auto& sub : std::vector<std::shared_ptr<View>>(navigationBar->subviews()))
            bar.walk(sub);
    }
    sortReadingOrder(onTop.found);
    sortReadingOrder(bar.found);
    std::vector<UiElement> candidates = std::move(onTop.found);
    for (auto& e : bar.found) candidates.push_back(std::move(e));
    for (auto& e : elements()) candidates.push_back(std::move(e));

    std::string refused;
    for (auto& e : candidates) {
        // Inside a row, what shows the text is meant: its own switch or button, or a caption
        // that the row takes the tap for; a row's own mark (a check) is the row's.
        std::optional<UiElement> shown;
        // When nothing inside a row shows the text, the row itself can still match through its
        // joined text or parts.
        if (e.kind == ElementKind::Row) shown = elementInRow(*e.view, text);
        if (!shown && matches(e, text)) shown = e;
        if (!shown) continue;
        auto target = tapTargetOf(*shown);
        if (target) return target;
        if (refused.empty()) refused = target.error().reason;
    }
    if (!refused.empty()) return fail(inQuotes(text) + " is shown only by " + refused);
    return fail("nothing visible shows " + inQuotes(text));
}

// The first visible field whose placeholder equals the text exactly is answered. Field elements
// that are not TextFields are skipped. The error lists every non-empty placeholder on screen,
// joined by commas.
Result<std::shared_ptr<ui::TextField>> ScreenReader::findField(
    const std::string& placeholder) const {
    auto w = requireWindow();
    if (!w) return w.error();
    std::vector<std::string> shown;
    for (auto& e : elements()) {
        if (e.kind != ElementKind::Field) continue;
        auto field = std::dynamic_pointer_cast<ui::TextField>(e.view);
        if (field && field->placeholder() == placeholder) return field;
        if (field && !field->placeholder().empty()) shown.push_back(inQuotes(field->placeholder()));
    }
    std::string reason = "no visible field has the placeholder " + inQuotes(placeholder);
    if (!shown.empty()) {
        std::string list;
        for (auto& p : shown) list += (list.empty() ? "" : ", ") + p;
        reason += " (the fields shown: " + list + ")";
    }
    return fail(reason);
}

// The words come in this order: each element's readable words, then the bar's title (only when no
// title view replaces it), its back title and item titles, then the alert's title, message and
// buttons. Empty strings are dropped.
std::vector<std::string> ScreenReader::visibleTexts() const {
    std::vector<std::string> texts;
    auto add = [&texts](const std::string& text) {
        if (!text.empty()) texts.push_back(text);
    };
    for (auto& e : elements()) {
        for (auto& words : e.readable) add(words);
    }
    if (auto bar = shownNavigationBar()) {
        auto item = bar->topItem();
        if (!item || !item->titleView()) add(bar->title());
        if (bar->showsBackButton()) add(bar->backButtonTitle());
        for (auto& left : bar->shownLeftItems()) add(left->title());
        for (auto& right : bar->shownRightItems()) add(right->title());
    }
    if (auto alert = topAlert()) {
        add(alert->title);
        add(alert->message);
        for (auto& button : alert->buttons) add(button);
    }
    return texts;
}

// When the bar shows a title view instead of a title, the top screen's own title is answered; with
// no screen at all, the answer is empty.
std::string ScreenReader::title() const {
    if (auto bar = shownNavigationBar()) {
        auto item = bar->topItem();
        if (!item || !item->titleView()) return bar->title();
    }
    auto top = topScreen();
    return top ? top->title() : "";
}

std::optional<AlertInfo> ScreenReader::topAlert() const {
    auto alert = ui::AlertQueue::shared().current();
    if (!alert) return std::nullopt;
    return AlertInfo{alert->title(), alert->message(), alert->buttonTitles()};
}

// Descends from the root controller. A navigation controller gives way to its top screen, or is
// answered itself when it has none. Any other controller gives way to the last child whose loaded
// view is in this window and visible, because later children overwrite earlier ones. The descent
// stops at a controller with no such child.
std::shared_ptr<ui::ViewController> ScreenReader::topScreen() const {
    auto w = window();
    if (!w) return nullptr;
    auto vc = w->rootViewController();
    while (vc) {
        if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(vc)) {
            auto top = nav->topViewController();
            if (!top) return nav;
            vc = top;
            continue;
        }
        std::shared_ptr<ui::ViewController> shown;
        for (auto& child : vc->children()) {
            auto v = child->viewIfLoaded();
            if (v && v->window() == w.get() && v->isVisibleInTree()) shown = child;
        }
        if (!shown) return vc;
        vc = shown;
    }
    // This is reached only when the window has no root view controller.
    return nullptr;
}

std::shared_ptr<ui::NavigationBar> ScreenReader::shownNavigationBar() const {
    auto top = topScreen();
    auto nav = top ? top->navigationController() : nullptr;
    if (!nav || !nav->isViewLoaded()) return nullptr;
    // The bar is reached by reference, so shared_from_this yields a shared pointer to it, and the
    // cast answers null when it is not a NavigationBar.
    auto bar =
        std::dynamic_pointer_cast<ui::NavigationBar>(nav->navigationBar().shared_from_this());
    // A bar that is clipped away or covered counts as not shown, like any other view.
    if (!bar || !visibleRect(*bar)) return nullptr;
    return bar;
}

// Builds one line such as "[nav] Orders [back] Home [right] <add>": the title (or what a title
// view shows), the back button, then the left and right items. It is empty when no bar is shown.
std::string ScreenReader::navigationLine() const {
    auto shown = shownNavigationBar();
    if (!shown) return "";
    auto& bar = *shown;
    // A view standing in for a title or an item is named by what it shows, where it can be.
    std::function<std::string(const std::shared_ptr<View>&)> viewText =
        [&viewText](const std::shared_ptr<View>& view) -> std::string {
        auto shown = view->describe();
        if (shown.kind != ElementKind::None) {
            if (!shown.text.empty()) return shown.text;
            if (!shown.imageName.empty()) return "<" + shown.imageName + ">";
        } else if (shown.inside == ui::ViewDescription::Inside::Walk) {
            for (auto& sub : view->subviews()) {
                if (!shownItself(*sub)) continue;
                if (std::string text = viewText(sub); text != "<view>") return text;
            }
        }
        return "<view>";
    };
    auto itemText = [&viewText](const ui::BarButtonItemPtr& item) {
        // An item is named by its title first, then its image, then whatever its custom view
        // shows.
        if (!item->title().empty()) return item->title();
        if (item->image()) return "<" + item->image()->name() + ">";
        if (item->customView()) return viewText(item->customView());
        return std::string("<view>");
    };
    std::string line = "[nav]";
    auto item = bar.topItem();
    if (item && item->titleView()) {
        std::string shown = viewText(item->titleView());
        // A title view that shows nothing readable is marked "<title view>", so the line still
        // says one is there.
        line += " " + (shown == "<view>" ? std::string("<title view>") : shown);
    } else if (!bar.title().empty()) {
        line += " " + bar.title();
    }
    if (bar.showsBackButton()) {
        line += " [back]";
        if (!bar.backButtonTitle().empty()) line += " " + bar.backButtonTitle();
    }
    for (auto& left : bar.shownLeftItems()) line += " [left] " + itemText(left);
    for (auto& right : bar.shownRightItems()) line += " [right] " + itemText(right);
    return line;
}

// Renders the screen as lines: the navigation line, then one line per element in reading order
// with images left out, then an alert line. For example, an alert with a title, a message and two
// buttons gives "[alert] Delete? | Gone for good | [Cancel] [OK]": the first part follows a space,
// the later ones follow " | ".
std::string ScreenReader::screenAsText() const {
    std::string out;
    auto addLine = [&out](const std::string& line) { out += line + "\n"; };
    std::string nav = navigationLine();
    if (!nav.empty()) addLine(nav);
    for (auto& e : elements()) {
        if (e.kind == ElementKind::Image) continue;
        addLine(e.describe());
    }
    if (auto alert = topAlert()) {
        std::string line = "[alert]";
        std::string sep = " ";
        if (!alert->title.empty()) {
            line += sep + alert->title;
            sep = " | ";
        }
        if (!alert->message.empty()) {
            line += sep + alert->message;
            sep = " | ";
        }
        std::string buttons;
        for (auto& b : alert->buttons) buttons += (buttons.empty() ? "" : " ") + ("[" + b + "]");
        if (!buttons.empty()) line += sep + buttons;
        addLine(line);
    }
    return out;
}

}  // namespace driver
