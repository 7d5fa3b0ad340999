#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "ui/ViewController.h"

namespace ui {

// Asking for a screen the registry cannot make: a name nobody registered, or a screen of
// another class than the caller expects. A programming fault, like a layout that does not fit
// its controller, so it is thrown and names the class asked for.
class ControllerRegistryError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Makes a screen from its class name, as the phone platform makes a controller from its
// storyboard identifier. A layer that must open a screen of a layer above it (the shell its tab
// roots, the scan button the scanner) asks for it here by name, so it neither includes nor
// links the layer that owns the screen. Each layer registers its own screens; the program
// registers every layer before it launches. Main thread only.
class ControllerRegistry {
public:
    using Maker = std::function<std::shared_ptr<ViewController>()>;

    static ControllerRegistry& shared();

    // Registering a name again replaces its maker (tests put stand-ins under real names).
    void registerController(const std::string& className, Maker maker);
    // Registers T under its class name as C++ spells it (what ViewController::className says).
    template <class T>
    void registerClass() {
        registerController(nameOf(typeid(T)), [] { return std::make_shared<T>(); });
    }

    bool contains(const std::string& className) const;
    // The registered names, sorted.
    std::vector<std::string> names() const;

    // A new screen from the maker registered under `className`. Throws ControllerRegistryError
    // when none is, or when the maker answers nothing.
    std::shared_ptr<ViewController> make(const std::string& className) const;
    // The same, as a T; also throws when the screen made is no T.
    template <class T>
    std::shared_ptr<T> make(const std::string& className) const {
        auto screen = make(className);
        auto typed = std::dynamic_pointer_cast<T>(screen);
        if (!typed) throw ControllerRegistryError(notA(className, *screen, nameOf(typeid(T))));
        return typed;
    }

    // Forgets every maker (tests start afresh).
    void reset();

private:
    ControllerRegistry() = default;
    static std::string nameOf(const std::type_info& type);
    static std::string notA(const std::string& className, const ViewController& made,
                            const std::string& expected);

    std::map<std::string, Maker> makers_;
};

}  // namespace ui
