#include "driver/UiDriver.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/AlertQueue.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/FirstResponder.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextInput.h"
#include "ui/TouchSimulation.h"

namespace driver {

using foundation::Result;
using ui::Rect;
using ui::View;

namespace {

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

Rect intersect(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x(), b.x()), y0 = std::max(a.y(), b.y());
    double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

bool shownItself(const View& view) {
    return !view.isHidden() && view.alpha() >= 0.01;
}

// "Button "buttonLogin" "登录"": what a message calls a view.
std::string describeView(const View& view) {
    std::string out = view.typeName();
    if (!view.name().empty()) out += " " + inQuotes(view.name());
    auto shown = view.describe();
    bool words = shown.kind == ElementKind::Label || shown.kind == ElementKind::Button;
    if (words && !shown.text.empty()) out += " " + inQuotes(shown.text);
    return out;
}

// Reading order: by the middle of each line, then from the left; ties keep tree order.
void sortReadingOrder(std::vector<UiElement>& elements) {
    std::stable_sort(elements.begin(), elements.end(), [](const UiElement& a, const UiElement& b) {
        double ay = std::round(a.frame.midY()), by = std::round(b.frame.midY());
        if (ay != by) return ay < by;
        return a.frame.x() < b.frame.x();
    });
}

}  // namespace

UiDriver::UiDriver(std::shared_ptr<ui::Window> window) : window_(std::move(window)) {}

std::shared_ptr<ui::Window> UiDriver::window() const {
    return window_ ? window_ : ui::Application::shared().keyWindow();
}

Result<std::shared_ptr<ui::Window>> UiDriver::requireWindow() const {
    auto w = window();
    if (!w) return fail("there is no window (none given and no key window)");
    w->layoutIfNeeded();
    return w;
}

std::optional<Rect> UiDriver::visibleRect(const View& view) const {
    auto w = window();
    if (!w || view.window() != w.get() || !view.isVisibleInTree()) return std::nullopt;
    Rect rect = view.convertRectToView(view.bounds(), nullptr);
    for (auto a = view.superview(); a; a = a->superview()) {
        if (a->clipsToBounds() || dynamic_cast<const ui::ScrollView*>(a.get())) {
            rect = intersect(rect, a->convertRectToView(a->bounds(), nullptr));
        }
    }
    rect = intersect(rect, w->bounds());
    if (rect.width() <= 0 || rect.height() <= 0) return std::nullopt;
    if (coveringView(view, rect)) return std::nullopt;
    return rect;
}

// An opaque view drawn above `view` (a later sibling of it or of an ancestor) that hides all of
// `rect`: a side menu under the content, a screen under the one pushed over it.
std::shared_ptr<View> UiDriver::coveringView(const View& view, Rect rect) const {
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
        if (at == siblings.end()) continue;
        for (auto above = std::next(at); above != siblings.end(); ++above) {
            const View& cover = **above;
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
    std::function<std::optional<Rect>(const View&)> visible;
    std::vector<UiElement> found;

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
        if (inside == ui::ViewDescription::Inside::Parts) {
            auto texts = rowTexts(view);
            texts.insert(texts.end(), description.parts.begin(), description.parts.end());
            description.text.clear();
            for (auto& t : texts) description.text += (description.text.empty() ? "" : " | ") + t;
            description.parts = texts;
            description.readable = std::move(texts);
        }
        if (description.kind != ElementKind::None) add(std::move(description), view);
        if (inside != ui::ViewDescription::Inside::Walk) return;
        for (auto& sub : std::vector<std::shared_ptr<View>>(view->subviews())) walk(sub);
    }
};

bool matches(const UiElement& e, const std::string& text) {
    if (e.text == text || (!e.imageName.empty() && e.imageName == text)) return true;
    return std::find(e.parts.begin(), e.parts.end(), text) != e.parts.end();
}

// Why a tap on an element showing the text would not act, or "" when it would.
std::string whyNotTappable(const UiElement& e) {
    std::string kind = UiElement::kindName(e.kind);
    switch (e.tap) {
        case ui::ViewDescription::Tap::Acts:
            return "";
        case ui::ViewDescription::Tap::Disabled:
            return "a disabled " + kind;
        case ui::ViewDescription::Tap::TakesNone:
            return "a " + kind + " that takes no taps";
        case ui::ViewDescription::Tap::Never:
            return "a " + kind;
    }
    return "a view";
}

}  // namespace

std::vector<UiElement> UiDriver::elements() const {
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

Result<std::shared_ptr<View>> UiDriver::find(const std::string& name) const {
    auto w = requireWindow();
    if (!w) return w.error();
    std::shared_ptr<View> hidden;
    std::shared_ptr<View> shown;
    std::function<void(const std::shared_ptr<View>&)> search = [&](const std::shared_ptr<View>& v) {
        if (shown) return;
        if (v->name() == name) {
            if (visibleRect(*v)) {
                shown = v;
                return;
            }
            if (!hidden) hidden = v;
        }
        for (auto& sub : std::vector<std::shared_ptr<View>>(v->subviews())) search(sub);
    };
    search(w.value());
    if (shown) return shown;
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

Result<std::shared_ptr<View>> UiDriver::findText(const std::string& text) const {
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
        if (e.kind != ElementKind::Label && e.kind != ElementKind::Image) return e.view;
        if (!caption) caption = e.view;
    }
    if (caption) return caption;
    return fail("nothing visible shows " + inQuotes(text));
}

std::shared_ptr<View> UiDriver::buttonInRow(const View& cell, const std::string& text) const {
    for (auto& sub : cell.subviews()) {
        if (!shownItself(*sub)) continue;
        auto shown = sub->describe();
        if (shown.kind == ElementKind::Button) {
            bool shows =
                shown.text == text || (!shown.imageName.empty() && shown.imageName == text);
            if (shows && shown.tap == ui::ViewDescription::Tap::Acts && visibleRect(*sub))
                return sub;
            continue;
        }
        if (auto inner = buttonInRow(*sub, text)) return inner;
    }
    return nullptr;
}

Result<std::shared_ptr<View>> UiDriver::findTappable(const std::string& text) const {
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
        if (!matches(e, text)) continue;
        // A button of its own inside a row (a row's action) is meant rather than the row.
        if (e.kind == ElementKind::Row) {
            if (auto button = buttonInRow(*e.view, text)) return button;
        }
        std::string why = whyNotTappable(e);
        if (why.empty()) return e.view;
        if (refused.empty()) refused = why;
    }
    if (!refused.empty()) return fail(inQuotes(text) + " is shown only by " + refused);
    return fail("nothing visible shows " + inQuotes(text));
}

Result<std::shared_ptr<ui::TextField>> UiDriver::findField(const std::string& placeholder) const {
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

std::vector<std::string> UiDriver::visibleTexts() const {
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

std::string UiDriver::title() const {
    if (auto bar = shownNavigationBar()) {
        auto item = bar->topItem();
        if (!item || !item->titleView()) return bar->title();
    }
    auto top = topScreen();
    return top ? top->title() : "";
}

Result<void> UiDriver::tap(const std::string& name) {
    auto found = find(name);
    if (!found) return found.error();
    return tap(found.value());
}

Result<void> UiDriver::tapText(const std::string& text) {
    auto found = findTappable(text);
    if (!found) return found.error();
    return tap(found.value());
}

Result<void> UiDriver::checkTouchable(const std::shared_ptr<ui::Window>& window,
                                      const std::shared_ptr<View>& view, ui::Point point) const {
    std::string what = describeView(*view);
    auto hit = window->hitTest(point);
    if (!hit || !hit->isDescendantOf(*view)) {
        if (hit && view->isDescendantOf(*hit)) {
            return fail(what + " does not take touches now (" + describeView(*hit) +
                        " takes them in its place; is a transition running?)");
        }
        return fail(what + " is covered by " +
                    (hit ? describeView(*hit) : "nothing that takes touches"));
    }
    return {};
}

Result<void> UiDriver::tap(const std::shared_ptr<View>& view) {
    auto w = requireWindow();
    if (!w) return w.error();
    if (!view) return fail("no view to tap");
    std::string what = describeView(*view);
    if (view->window() != w.value().get()) return fail(what + " is not in the window");
    if (!view->isVisibleInTree()) return fail(what + " is hidden");
    auto rect = visibleRect(*view);
    if (!rect) return fail(what + " is outside the visible area");
    if (auto control = std::dynamic_pointer_cast<ui::Control>(view);
        control && !control->isEnabled()) {
        return fail(what + " is disabled");
    }
    ui::Point point{rect->midX(), rect->midY()};
    if (auto touchable = checkTouchable(w.value(), view, point); !touchable) return touchable;
    w.value()->tap(point);
    return {};
}

Result<std::shared_ptr<View>> UiDriver::tapPoint(ui::Point point) {
    auto w = requireWindow();
    if (!w) return w.error();
    if (!w.value()->bounds().contains(point)) {
        return fail(foundation::format("the point {} {} is outside the screen ({} x {})", point.x,
                                       point.y, w.value()->bounds().width(),
                                       w.value()->bounds().height()));
    }
    return w.value()->tap(point);
}

Result<void> UiDriver::tapRow(const std::string& text) {
    std::string shown;
    for (auto& e : elements()) {
        if (e.kind != ElementKind::Row) continue;
        if (matches(e, text)) return tap(e.view);
        shown += (shown.empty() ? "" : ", ") + inQuotes(e.text);
    }
    return fail("no visible row shows " + inQuotes(text) +
                (shown.empty() ? " (no rows are shown)" : " (the rows shown: " + shown + ")"));
}

Result<void> UiDriver::tapLeftBarButton() {
    auto bar = shownNavigationBar();
    if (!bar) return fail("the top screen has no navigation bar");
    if (bar->shownLeftViews().empty()) {
        return fail("the navigation bar of " + inQuotes(title()) + " has no button on its left");
    }
    return tap(bar->shownLeftViews().front());
}

Result<void> UiDriver::swipe(SwipeDirection direction, const std::shared_ptr<View>& view) {
    auto w = requireWindow();
    if (!w) return w.error();
    std::shared_ptr<View> target = view;
    if (!target) {
        auto top = topScreen();
        auto shown = top ? top->viewIfLoaded() : nullptr;
        target = shown && shown->window() == w.value().get() ? shown : w.value();
    }
    auto rect =
        target == w.value() ? std::optional<Rect>(w.value()->bounds()) : visibleRect(*target);
    if (!rect) {
        return fail(describeView(*target) +
                    (target->isVisibleInTree() ? " is outside the visible area" : " is hidden"));
    }
    // Far enough for a swipe recogniser (30 pt) even on a small view, and most of a page on a
    // large one, so a paging scroll view turns.
    bool across = direction == SwipeDirection::Left || direction == SwipeDirection::Right;
    double extent = across ? rect->width() : rect->height();
    double distance = std::max(extent * 0.6, 40.0);
    double sign = direction == SwipeDirection::Right || direction == SwipeDirection::Down ? 1 : -1;
    ui::Point centre{rect->midX(), rect->midY()};
    ui::Point from = centre, to = centre;
    if (across) {
        from.x -= sign * distance / 2;
        to.x += sign * distance / 2;
    } else {
        from.y -= sign * distance / 2;
        to.y += sign * distance / 2;
    }
    if (target != w.value()) {
        if (auto touchable = checkTouchable(w.value(), target, from); !touchable) return touchable;
    }
    ui::TouchSimulation::drag(w.value(), from, to,
                              {.steps = 10, .duration = 0.2, .release = ui::DragRelease::Fling});
    return {};
}

// --- Rows that slide open ---

Result<void> UiDriver::dragRow(const std::string& text, double dx) {
    auto w = requireWindow();
    if (!w) return w.error();
    std::string shown;
    for (auto& e : elements()) {
        if (e.kind != ElementKind::Row) continue;
        if (!matches(e, text)) {
            shown += (shown.empty() ? "" : ", ") + inQuotes(e.text);
            continue;
        }
        // Start a little inside the edge the finger moves away from, so the whole drag lies
        // on the row wherever its content has slid.
        Rect rect = e.frame;
        double inset = std::min(20.0, rect.width() / 4);
        double startX = dx < 0 ? rect.maxX() - inset : rect.x() + inset;
        ui::Point from{startX, rect.midY()};
        ui::Point to{startX + dx, rect.midY()};
        if (auto touchable = checkTouchable(w.value(), e.view, from); !touchable) {
            return touchable;
        }
        ui::TouchSimulation::drag(w.value(), from, to,
                                  {.steps = 10, .duration = 0.3, .release = ui::DragRelease::Hold});
        return {};
    }
    return fail("no visible row shows " + inQuotes(text) +
                (shown.empty() ? " (no rows are shown)" : " (the rows shown: " + shown + ")"));
}

// --- end of rows that slide open ---

Result<size_t> UiDriver::type(const std::string& fieldName, const std::string& text) {
    auto found = find(fieldName);
    if (!found) return found.error();
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(found.value())) {
        return typeInto(field, text);
    }
    // A text view takes key presses as a field does.
    auto focused = focus(fieldName);
    if (!focused) return focused.error();
    return focused.value()->typeText(text);
}

Result<size_t> UiDriver::clear(const std::string& fieldName) {
    auto focused = focus(fieldName);
    if (!focused) return focused.error();
    ui::TextInput& input = *focused.value();
    size_t deleted = 0;
    while (!input.text().empty()) {
        if (!input.deleteBackward()) {
            return fail("@" + fieldName + " refused to delete after " + std::to_string(deleted) +
                        " character(s)");
        }
        ++deleted;
    }
    return deleted;
}

Result<ui::TextInput*> UiDriver::focus(const std::string& fieldName) {
    auto found = find(fieldName);
    if (!found) return found.error();
    auto* input = dynamic_cast<ui::TextInput*>(found.value().get());
    if (!input) return fail("\"" + fieldName + "\" is a " + found.value()->typeName());
    if (!input->isFirstResponder()) {
        auto tapped = tap(found.value());
        if (!tapped) return tapped.error();
    }
    if (!input->isFirstResponder()) {
        return fail(describeView(*found.value()) + " did not take the keyboard");
    }
    return input;
}

Result<size_t> UiDriver::typeInto(const std::shared_ptr<ui::TextField>& field,
                                  const std::string& text) {
    if (!field) return fail("no field to type into");
    if (!field->isFirstResponder()) {
        auto tapped = tap(field);
        if (!tapped) return tapped.error();
    }
    if (!field->isFirstResponder()) {
        return fail(describeView(*field) + " did not take the keyboard");
    }
    return field->typeText(text);
}

namespace {
// Whatever has the keyboard, kept alive while it is typed into.
struct KeyboardInput {
    std::shared_ptr<ui::View> view;
    ui::TextInput* input = nullptr;
    explicit operator bool() const { return input != nullptr; }
    ui::TextInput* operator->() const { return input; }
};

KeyboardInput keyboardField() {
    auto view = ui::FirstResponder::current();
    auto* input = dynamic_cast<ui::TextInput*>(view.get());
    return {std::move(view), input};
}
}  // namespace

Result<size_t> UiDriver::typeKeys(const std::string& text) {
    auto field = keyboardField();
    if (!field) return fail("no field has the keyboard");
    return field->typeText(text);
}

Result<void> UiDriver::deleteBackward() {
    auto field = keyboardField();
    if (!field) return fail("no field has the keyboard");
    field->deleteBackward();
    return {};
}

Result<void> UiDriver::pressReturn() {
    auto field = keyboardField();
    if (!field) return fail("no field has the keyboard");
    field->pressReturn();
    return {};
}

Result<void> UiDriver::setMarkedText(const std::string& text) {
    auto field = keyboardField();
    if (!field) return fail("no field has the keyboard");
    if (!field->setMarkedText(text)) return fail("the field with the keyboard shows no marked text");
    return {};
}

Result<void> UiDriver::selectRow(const std::string& tableName, ui::IndexPath indexPath) {
    auto table = findAs<ui::TableView>(tableName);
    if (!table) return table.error();
    auto& t = *table.value();
    if (indexPath.section < 0 || indexPath.section >= t.numberOfSections()) {
        return fail("the table " + inQuotes(tableName) + " has " +
                    std::to_string(t.numberOfSections()) + " section(s), no section " +
                    std::to_string(indexPath.section));
    }
    int rows = t.numberOfRows(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= rows) {
        return fail("section " + std::to_string(indexPath.section) + " of " + inQuotes(tableName) +
                    " has " + std::to_string(rows) + " row(s), no row " +
                    std::to_string(indexPath.row));
    }
    t.scrollToRow(indexPath, ui::TableViewScrollPosition::None, false);
    t.layoutIfNeeded();
    auto cell = t.cellForRowAtIndexPath(indexPath);
    if (!cell) return fail("row " + indexPath.describe() + " has no cell after scrolling to it");
    return tap(cell);
}

Result<void> UiDriver::goBack() {
    auto top = topScreen();
    auto nav = top ? top->navigationController() : nullptr;
    if (!nav || !nav->navigationBar().backButton()) return fail("there is no back button");
    return tap(nav->navigationBar().backButton());
}

std::optional<AlertInfo> UiDriver::topAlert() const {
    auto alert = ui::AlertQueue::shared().current();
    if (!alert) return std::nullopt;
    return AlertInfo{alert->title(), alert->message(), alert->buttonTitles()};
}

Result<void> UiDriver::answerAlert(const std::string& buttonTitle) {
    auto alert = ui::AlertQueue::shared().current();
    if (!alert) return fail("no alert is shown");
    int index = alert->indexOfButton(buttonTitle);
    if (index < 0) {
        std::string list;
        for (auto& b : alert->buttonTitles()) list += (list.empty() ? "" : ", ") + inQuotes(b);
        return fail("the alert has no button " + inQuotes(buttonTitle) + " (its buttons: " + list +
                    ")");
    }
    auto w = window();
    auto& buttons = alert->buttonViews();
    if (w && alert->view() && alert->view()->window() == w.get() &&
        static_cast<size_t>(index) < buttons.size()) {
        return tap(buttons[static_cast<size_t>(index)]);
    }
    alert->dismissWithButton(index);
    return {};
}

std::shared_ptr<ui::ViewController> UiDriver::topScreen() const {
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
    return nullptr;
}

Result<void> UiDriver::settle(double limitSeconds) {
    std::string pending;
    if (foundation::RunLoop::main().settle(limitSeconds, &pending)) return {};
    return fail(foundation::format("did not settle within {} s: {}", limitSeconds, pending));
}

std::shared_ptr<ui::NavigationBar> UiDriver::shownNavigationBar() const {
    auto top = topScreen();
    auto nav = top ? top->navigationController() : nullptr;
    if (!nav || !nav->isViewLoaded()) return nullptr;
    auto bar =
        std::dynamic_pointer_cast<ui::NavigationBar>(nav->navigationBar().shared_from_this());
    if (!bar || !visibleRect(*bar)) return nullptr;
    return bar;
}

std::string UiDriver::navigationLine() const {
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
        if (!item->title().empty()) return item->title();
        if (item->image()) return "<" + item->image()->name() + ">";
        if (item->customView()) return viewText(item->customView());
        return std::string("<view>");
    };
    std::string line = "[nav]";
    auto item = bar.topItem();
    if (item && item->titleView()) {
        std::string shown = viewText(item->titleView());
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

std::string UiDriver::screenAsText() const {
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
