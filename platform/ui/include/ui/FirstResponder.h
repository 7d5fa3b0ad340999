#pragma once

#include <functional>
#include <memory>

namespace ui {

class View;

// The process-wide slot of the view that has the keyboard (main thread only). A view that
// takes it gives a way to ask it to give it up, so that another view, or a screen leaving,
// can end its editing.
class FirstResponder {
public:
    static std::shared_ptr<View> current();
    static bool isCurrent(const View& view);
    // Asks the current responder to resign; true when no responder remains.
    static bool resignCurrent();

    // For views taking and leaving the slot.
    static void take(const std::shared_ptr<View>& view, std::function<bool()> resign);
    static void release(const View& view);
};

}  // namespace ui
