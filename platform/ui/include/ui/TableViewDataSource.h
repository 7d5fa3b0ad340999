#pragma once

#include <memory>
#include <string>

#include "ui/IndexPath.h"
#include "ui/WeakDelegate.h"

namespace ui {

class TableView;
class TableViewCell;

// What a committed edit of a row does.
enum class TableViewCellEditingStyle { None, Delete };

// Where a table gets its rows. The table asks for counts on reload and for cells only of the
// rows it shows; a cell normally comes from TableView::dequeueReusableCell.
class TableViewDataSource : public virtual Delegate {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath indexPath) = 0;
    // A plain header text for the section when the delegate gives no header view.
    virtual std::string titleForHeader(TableView&, int /*section*/) { return ""; }
    virtual std::string titleForFooter(TableView&, int /*section*/) { return ""; }

    // Deleting rows: a row the data source lets edit opens a delete button on a leftward drag;
    // a tap on the button commits the deletion here (the data source removes the row itself,
    // or not). Nothing is editable by default.
    virtual bool canEditRow(TableView&, IndexPath) { return false; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, IndexPath) {}
};

}  // namespace ui
