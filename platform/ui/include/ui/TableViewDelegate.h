#pragma once

#include <memory>
#include <string>

#include "ui/IndexPath.h"
#include "ui/ScrollViewDelegate.h"

namespace ui {

class TableView;
class TableViewCell;
class View;

// What a table asks and tells its owner. Every operation is optional: heights default to the
// table's own rowHeight and section header and footer heights.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual double heightForRow(TableView& table, IndexPath indexPath);
    virtual double heightForHeader(TableView& table, int section);
    virtual double heightForFooter(TableView& table, int section);
    virtual std::shared_ptr<View> viewForHeader(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, int /*section*/) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
    virtual void didEndDisplayingCell(TableView&, TableViewCell&, IndexPath) {}
    // A tap on a row: whether it may be selected (highlighted first).
    virtual bool shouldHighlightRow(TableView&, IndexPath) { return true; }
    virtual void didSelectRow(TableView&, IndexPath) {}
    virtual void didDeselectRow(TableView&, IndexPath) {}
    // The title of a row's delete button; the toolkit's own "Delete" when empty.
    virtual std::string titleForDeleteConfirmationButton(TableView&, IndexPath) { return ""; }
};

}  // namespace ui
