#pragma once

#include <functional>
#include <memory>

namespace ui {

class View;

// The process-wide slot of the view that has the keyboard (main thread only). A view that
// takes it gives a way to ask it to give it up, so that another view, or a screen leaving,
// can end its editing, and a way to end its editing whatever its delegate says, for when it
// leaves the window. The window it is in shows the keyboard while it holds the slot.
class FirstResponder {
public:
    static std::shared_ptr<View> current();
    static bool isCurrent(const View& view);
    // Asks the current responder to resign; true when no responder remains.
    static bool resignCurrent();

    // For views taking and leaving the slot.
    static void take(const std::shared_ptr<View>& view, std::function<bool()> resign,
                     std::function<void()> end);
    static void release(const View& view);

private:
    friend class View;
    // `view` came into a window, or left one: editing inside a view that leaves ends, as on
    // the phone, and a view that took the keyboard before it was shown shows it now.
    static void viewEnteredWindow(const View& view);
    static void viewLeftWindow(const View& view);
    // Shows the keyboard in the window `view` is in (none: nowhere), or nowhere.
    static void showKeyboardFor(const View& view);
    static void hideKeyboard();
};

}  // namespace ui
