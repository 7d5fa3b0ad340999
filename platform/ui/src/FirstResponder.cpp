/*
 * Tracks, in one static slot, the single view that takes keyboard input, the callbacks that resign
 * it or end its editing, and the window whose keyboard is up. take() fills the slot and raises the
 * keyboard in the view's window. release() and resignCurrent() clear the slot and lower the
 * keyboard. The window hooks raise the keyboard again, or end input, when an ancestor of the
 * responder joins or leaves a window.
 */
#include "ui/FirstResponder.h"

#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

namespace {

struct Slot {
    std::weak_ptr<View> view;
    const View* raw = nullptr;
    std::function<bool()> resign;
    std::function<void()> end;
    std::weak_ptr<View> window;  // where the keyboard shows
};

Slot& slot() {
    static Slot current;
    return current;
}

std::shared_ptr<Window> keyboardWindow() {
    return std::static_pointer_cast<Window>(slot().window.lock());
}

}  // namespace

void FirstResponder::showKeyboardFor(const View& view) {
    Window* window = view.window();
    auto shown = keyboardWindow();
    // If the keyboard is already up in that window, nothing changes. A view with no window lowers
    // the old window's keyboard and records no window.
    if (shown.get() == window) return;
    if (shown) shown->setKeyboardShown(false);
    slot().window = window ? window->weak_from_this() : std::weak_ptr<View>();
    if (window) window->setKeyboardShown(true);
}

void FirstResponder::hideKeyboard() {
    auto window = keyboardWindow();
    slot().window.reset();
    if (window) window->setKeyboardShown(false);
}

std::shared_ptr<View> FirstResponder::current() {
    return slot().view.lock();
}

bool FirstResponder::isCurrent(const View& view) {
    // The raw pointer names the view. The expiry check keeps a destroyed view from matching.
    return slot().raw == &view && !slot().view.expired();
}

bool FirstResponder::resignCurrent() {
    auto view = current();
    if (!view) {
        hideKeyboard();
        slot() = {};
        return true;
    }
    auto resign = slot().resign;
    // Without a resign callback, the view is released and resigning succeeds.
    return resign ? resign() : (release(*view), true);
}

void FirstResponder::take(const std::shared_ptr<View>& view, std::function<bool()> resign,
                          std::function<void()> end) {
    // The keyboard window carries over so that showKeyboardFor can tell whether the keyboard is
    // already up in the new view's window.
    slot() = {view, view.get(), std::move(resign), std::move(end), slot().window};
    showKeyboardFor(*view);
}

void FirstResponder::release(const View& view) {
    if (slot().raw != &view) return;
    hideKeyboard();
    slot() = {};
}

void FirstResponder::viewEnteredWindow(const View& view) {
    auto responder = current();
    if (responder && responder->isDescendantOf(view)) showKeyboardFor(*responder);
}

void FirstResponder::viewLeftWindow(const View& view) {
    auto responder = current();
    if (!responder || !responder->isDescendantOf(view)) return;
    auto end = slot().end;
    if (end) {
        end();
    } else {
        release(*responder);
    }
}

}  // namespace ui
