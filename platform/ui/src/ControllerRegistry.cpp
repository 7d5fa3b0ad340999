/*
 * One process-wide registry maps class names to functions that make view controllers. Registering
 * a name again replaces its maker. make throws ControllerRegistryError, listing every registered
 * name, when a name is unknown, and also when the maker returns null.
 */
#include "ui/ControllerRegistry.h"

#include "ui/OutletBinder.h"
#include "ui/ViewController.h"

namespace ui {

ControllerRegistry& ControllerRegistry::shared() {
    static ControllerRegistry registry;
    return registry;
}

void ControllerRegistry::registerController(const std::string& className, Maker maker) {
    // An empty name or empty function is refused at once, so make never has to check for it.
    if (className.empty() || !maker)
        throw ControllerRegistryError("a screen is registered without a class name or maker");
    makers_[className] = std::move(maker);
}

bool ControllerRegistry::contains(const std::string& className) const {
    return makers_.count(className) > 0;
}

std::vector<std::string> ControllerRegistry::names() const {
    std::vector<std::string> names;
    for (const auto& [name, maker] : makers_) names.push_back(name);
    return names;
}

std::shared_ptr<ViewController> ControllerRegistry::make(const std::string& className) const {
    auto found = makers_.find(className);
    if (found == makers_.end()) {
        std::string known;
        // Builds a comma-separated list such as "A, B"; an empty registry is reported as "none".
        for (const auto& [name, maker] : makers_) known += (known.empty() ? "" : ", ") + name;
        throw ControllerRegistryError(
            "no screen is registered as \"" + className +
            "\": the program registers every layer's screens before it launches (registered: " +
            (known.empty() ? "none" : known) + ")");
    }
    auto screen = found->second();
    if (!screen) throw ControllerRegistryError("the maker of \"" + className + "\" made nothing");
    return screen;
}

// Drops every maker; make then fails for any name until screens are registered again.
void ControllerRegistry::reset() {
    makers_.clear();
}

std::string ControllerRegistry::nameOf(const std::type_info& type) {
    return readableTypeName(type);
}

std::string ControllerRegistry::notA(const std::string& className, const ViewController& made,
                                     const std::string& expected) {
    // Builds the error text used when a made screen is not of the expected type.
    return "the screen registered as \"" + className + "\" is a " + made.className() + ", not a " +
           expected;
}

}  // namespace ui
