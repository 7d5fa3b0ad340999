#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "ui/View.h"

namespace ui {

struct LayoutResult;

// A type's name as C++ spells it ("ui::TextField"), for messages.
std::string readableTypeName(const std::type_info& type);

// The outlets the owner of a layout declares (a screen, a row), bound by name and type once its
// layout file has loaded. Any misfit (an outlet the owner does not declare, one of another type,
// a declared one the file lacks) throws LayoutBindingError naming the file and the element.
class OutletBinder {
public:
    // The view of that name goes into `slot` when it is of type T (or derives from it).
    template <class T>
    void declare(const std::string& name, std::shared_ptr<T>& slot) {
        outlets_[name] =
            Outlet{readableTypeName(typeid(T)), [&slot](const std::shared_ptr<View>& view) {
                       auto typed = std::dynamic_pointer_cast<T>(view);
                       if (!typed) return false;
                       slot = std::move(typed);
                       return true;
                   }};
    }

    // Binds every declared outlet to the layout's view; `owner` names the owner's class.
    void bind(const std::string& file, const LayoutResult& layout, const std::string& owner) const;

private:
    struct Outlet {
        std::string typeName;
        std::function<bool(const std::shared_ptr<View>&)> bind;
    };
    std::map<std::string, Outlet> outlets_;
};

// The layout file loaded; one that cannot be read or built throws LayoutBindingError naming it.
LayoutResult loadLayoutOrThrow(const std::string& file);

}  // namespace ui
