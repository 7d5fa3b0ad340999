#pragma once

#include <memory>
#include <string>

#include "ui/LayoutBindingError.h"
#include "ui/LayoutLoader.h"
#include "ui/OutletBinder.h"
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
        ui::ViewFactory::shared().registerType(
            {.name = name, .base = "TableViewCell", .maker = [] { return std::make_shared<T>(); }});
        std::string file = ui::LayoutLoader::pathForName(name).string();
        ui::LayoutResult layout = ui::loadLayoutOrThrow(file);
        auto cell = std::dynamic_pointer_cast<T>(layout.root);
        if (!cell) {
            throw ui::LayoutBindingError(
                file, "root", "the root is a " + layout.root->typeName() + ", not a " + name);
        }
        LayoutTableViewCell& base = *cell;
        base.bindOutlets(file, layout, name);
        base.awakeFromLayout();
        return cell;
    }

protected:
    // Outlets, declared in the constructor.
    template <class V>
    void declareOutlet(const std::string& name, std::shared_ptr<V>& slot) {
        outlets_.declare(name, slot);
    }
    // After the outlets are bound.
    virtual void awakeFromLayout() {}

private:
    // Binds the declared outlets (as a screen's are bound); the layout connects no actions.
    void bindOutlets(const std::string& file, const ui::LayoutResult& layout,
                     const std::string& owner);

    ui::OutletBinder outlets_;
};
