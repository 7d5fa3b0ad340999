#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/LayoutBindingError.h"
#include "ui/LayoutLoader.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewFactory.h"

// A row whose views come from a layout file, as a screen's do: the file's root element names
// the cell's own class as its type ("ConferenceHeaderTableCell"), and the outlets the class
// declares are bound by name and type. Any misfit (a missing file, another root type, an outlet
// undeclared, missing or of the wrong type) throws ui::LayoutBindingError naming the file, as a
// screen's layout does; the layout test loads every such file.
class LayoutTableViewCell : public ui::TableViewCell {
public:
    LayoutTableViewCell() = default;

    // A new cell of class T from the layout file `name` (T's own name as a rule).
    template <class T>
    static std::shared_ptr<T> loadFromLayout(const std::string& name) {
        ui::TableView::registerLayoutTypes();
        auto& factory = ui::ViewFactory::shared();
        if (!factory.hasType(name)) {
            factory.registerType(name, "TableViewCell", [] { return std::make_shared<T>(); });
        }
        std::string file = ui::LayoutLoader::pathForName(name).string();
        auto loaded = ui::LayoutLoader::load(file);
        if (!loaded) {
            const auto& error = loaded.error();
            throw ui::LayoutBindingError(error.file.empty() ? file : error.file,
                                         error.line > 0 ? "line " + std::to_string(error.line) : "",
                                         error.reason);
        }
        auto cell = std::dynamic_pointer_cast<T>(loaded.value().root);
        if (!cell) {
            throw ui::LayoutBindingError(
                file, "root",
                "the root is a " + loaded.value().root->typeName() + ", not a " + name);
        }
        LayoutTableViewCell& base = *cell;
        base.bindOutlets(file, loaded.value());
        base.awakeFromLayout();
        return cell;
    }

protected:
    // Outlets, declared in the constructor.
    template <class V>
    void declareOutlet(const std::string& name, std::shared_ptr<V>& slot) {
        outlets_[name] = [&slot](const std::shared_ptr<ui::View>& view) {
            auto typed = std::dynamic_pointer_cast<V>(view);
            if (!typed) return false;
            slot = std::move(typed);
            return true;
        };
    }
    // After the outlets are bound.
    virtual void awakeFromLayout() {}

private:
    void bindOutlets(const std::string& file, const ui::LayoutResult& layout);

    std::map<std::string, std::function<bool(const std::shared_ptr<ui::View>&)>> outlets_;
};
