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

// The element types a layout file may name, each with a maker and the properties it accepts.
// A type inherits the properties of its base ("Button" those of "Control" and "View").
// Built-in: View, Label, ImageView, Control, Button, TextField, ScrollView, PageControl,
// Switch. Other parts of the toolkit register theirs (TableView) before layouts are loaded.
// Main thread only.
class ViewFactory {
public:
    using Maker = std::function<std::shared_ptr<View>()>;
    // Applies a property's JSON value to a view of the type; answers an error message (what
    // kind of value was expected) or none when applied.
    using Setter = std::function<std::optional<std::string>(View&, const LayoutJson&)>;

    static ViewFactory& shared();

    // Registering a type again replaces its maker and base (its properties stay).
    void registerType(const std::string& type, const std::string& base, Maker maker);
    void registerProperty(const std::string& type, const std::string& property, Setter setter);

    bool hasType(const std::string& type) const;
    std::shared_ptr<View> make(const std::string& type) const;
    // The setter of `property` for `type` or one of its bases; null when none accepts it.
    const Setter* findProperty(const std::string& type, const std::string& property) const;

private:
    ViewFactory();
    struct TypeEntry {
        std::string base;
        Maker maker;
        std::map<std::string, Setter> properties;
    };
    std::map<std::string, TypeEntry> types_;
};

}  // namespace ui
