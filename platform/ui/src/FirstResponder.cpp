#include "ui/FirstResponder.h"

#include "ui/View.h"

namespace ui {

namespace {

struct Slot {
    std::weak_ptr<View> view;
    const View* raw = nullptr;
    std::function<bool()> resign;
};

Slot& slot() {
    static Slot current;
    return current;
}

}  // namespace

std::shared_ptr<View> FirstResponder::current() {
    return slot().view.lock();
}

bool FirstResponder::isCurrent(const View& view) {
    return slot().raw == &view && !slot().view.expired();
}

bool FirstResponder::resignCurrent() {
    auto view = current();
    if (!view) {
        slot() = {};
        return true;
    }
    auto resign = slot().resign;
    return resign ? resign() : (release(*view), true);
}

void FirstResponder::take(const std::shared_ptr<View>& view, std::function<bool()> resign) {
    slot() = {view, view.get(), std::move(resign)};
}

void FirstResponder::release(const View& view) {
    if (slot().raw == &view) slot() = {};
}

}  // namespace ui
