#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/View.h"

namespace ui {

// Layout files keep their keys in the order written, so properties apply in that order
// (numberOfPages before currentPage).
using LayoutJson = nlohmann::ordered_json;

// An element type a layout file may name: its name, the type whose properties it inherits
// ("Button" those of "Control" and "View"; "" for none), what makes one, and its own
// properties, one row each (written with the helpers of ui/LayoutProperty.h). Each view class
// gives its own as `static LayoutType layoutType()`, in its own source.
struct LayoutType {
    using Maker = std::function<std::shared_ptr<View>()>;
    // Applies a property's JSON value to a view of the type; answers an error message (what
    // kind of value was expected) or none when applied.
    using Setter = std::function<std::optional<std::string>(View&, const LayoutJson&)>;

    std::string name;
    std::string base;
    Maker maker;
    std::map<std::string, Setter> properties;
};

// The element types a layout file may name. The toolkit's own are known from the start
// (ViewFactory.cpp lists them); a layer above registers its types (web pages, the camera's
// reader, the app's rows) before the layouts that name them load. Main thread only.
class ViewFactory {
public:
    using Maker = LayoutType::Maker;
    using Setter = LayoutType::Setter;

    static ViewFactory& shared();

    // Makes `type` known to layout files, in place of any type of its name.
    void registerType(LayoutType type);

    bool hasType(const std::string& type) const;
    std::shared_ptr<View> make(const std::string& type) const;
    // The setter of `property` for `type` or one of its bases; null when none accepts it.
    const Setter* findProperty(const std::string& type, const std::string& property) const;

private:
    ViewFactory();
    std::map<std::string, LayoutType> types_;
};

}  // namespace ui
