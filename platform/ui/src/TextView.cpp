#include "ui/TextView.h"

#include "ui/ViewFactory.h"

namespace ui {

void TextView::registerLayoutTypes() {
    auto& factory = ViewFactory::shared();
    if (factory.hasType("TextView")) return;
    factory.registerType("TextView", "TextField", [] { return View::make<TextView>(); });
}

}  // namespace ui
