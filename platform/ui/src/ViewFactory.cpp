/*
 * Keeps a table of layout types by name, which the constructor fills with the toolkit's own
 * classes. shared() hands out one process-wide instance, which is built on first use. make()
 * builds a view through the type's maker. findProperty() looks for a property setter on the type,
 * then on each base named in turn.
 */
#include "ui/ViewFactory.h"

#include "ui/Button.h"
#include "ui/DatePicker.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ScrollView.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace ui {

ViewFactory::ViewFactory() {
    // The toolkit's own types, each given by its class.
    for (LayoutType (*type)() :
         {&View::layoutType, &Label::layoutType, &ImageView::layoutType, &Control::layoutType,
          &Button::layoutType, &TextView::layoutType, &TextField::layoutType,
          &PageControl::layoutType, &Switch::layoutType, &ScrollView::layoutType,
          &TableView::layoutType, &TableViewCell::layoutType, &PickerView::layoutType,
          &DatePicker::layoutType}) {
        registerType(type());
    }
}

ViewFactory& ViewFactory::shared() {
    // A function-local static, built on the first call; C++ makes that first construction happen
    // once even across threads.
    static ViewFactory factory;
    return factory;
}

void ViewFactory::registerType(LayoutType type) {
    std::string name = type.name;
    // The name is copied out before `type` is moved from. Registering a name again replaces the
    // earlier entry and its properties.
    types_.insert_or_assign(std::move(name), std::move(type));
}

bool ViewFactory::hasType(const std::string& type) const {
    auto it = types_.find(type);
    // A type registered with an empty maker counts as absent here, just like an unknown name.
    return it != types_.end() && it->second.maker;
}

std::shared_ptr<View> ViewFactory::make(const std::string& type) const {
    auto it = types_.find(type);
    if (it == types_.end() || !it->second.maker) return nullptr;
    // Each call builds a new view.
    return it->second.maker();
}

const ViewFactory::Setter* ViewFactory::findProperty(const std::string& type,
                                                     const std::string& property) const {
    // Bounded walk: a registration mistake that makes a cycle must not hang the loader.
    std::string current = type;
    // Stops after 32 levels or at a type whose base is empty. Example: if type A has base B and
    // only B has the property, the first pass misses in A, `current` becomes B, and the second
    // pass returns B's setter.
    for (int depth = 0; depth < 32 && !current.empty(); ++depth) {
        auto it = types_.find(current);
        // An unknown name anywhere in the chain ends the search with nothing.
        if (it == types_.end()) return nullptr;
        if (auto p = it->second.properties.find(property); p != it->second.properties.end()) {
            // The pointer refers into the map and goes stale if that type is registered again.
            return &p->second;
        }
        current = it->second.base;
    }
    return nullptr;
}

}  // namespace ui
