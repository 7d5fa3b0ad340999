/*
 * The controller owns the table and follows the open row through the menu delegate callbacks. The
 * show callbacks record the row and the cell and enter editing; the hide callbacks clear both and
 * leave editing. With isAllowScroll nonzero, editing puts an OverLayView over the table. The cover
 * asks overLayViewDidHitPoint where each touch goes and reports touches to overLayViewWasTouched,
 * which closes the open menu. shouldHighlightRow uses isTouch and activeCell_ to turn a tap into a
 * close.
 */
#include "core/widgets/TableViewMenu.h"

#include "ui/Screen.h"
#include "ui/WeakCallback.h"

TableViewMenu::TableViewMenu(ui::TableViewStyle style) : style_(style) {
    // table_ does not exist yet and isAllowScroll is 0, so this only sets the flag.
    setIsEditing(false);
}

void TableViewMenu::loadView() {
    auto& screen = ui::Screen::main();
    double height = screen.height();
    // Inside a navigation controller the table leaves room for the top bars.
    if (navigationController()) height -= ui::Screen::kTopBarsHeight;
    table_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, screen.width(), height), style_);
    table_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table_->setDataSource(this);
    table_->setDelegate(this);
    setView(table_);
}

void TableViewMenu::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    isTouch = false;
}

std::shared_ptr<ui::TableView> TableViewMenu::tableView() {
    // Loads the view first, so the table returned is not null.
    loadViewIfNeeded();
    return table_;
}

void TableViewMenu::setIsEditing(bool editing) {
    isEditing_ = editing;
    // With isAllowScroll zero only the flag changes: no cover is made, and activeCell_ is left for
    // didHideMenu to clear.
    if (isAllowScroll == 0) return;
    if (editing) {
        // There is never more than one cover, and none is made before the table exists.
        if (overLayView_ || !table_) return;
        overLayView_ = std::make_shared<OverLayView>(table_->bounds());
        overLayView_->setBackgroundColor(ui::Color::clear());
        overLayView_->setDelegate(this);
        table_->addSubview(overLayView_);
    } else {
        activeCell_ = nullptr;
        if (!overLayView_) return;
        overLayView_->removeFromSuperview();
        overLayView_ = nullptr;
    }
}

void TableViewMenu::didShowMenu(TableMenuCell* cell) {
    // The row of the cell, or -1 when the table does not hold it.
    auto index = cell && table_ ? table_->indexPathForCell(*cell) : std::nullopt;
    editingCellNum_ = index ? index->row : -1;
    setIsEditing(true);
    activeCell_ =
        cell ? std::static_pointer_cast<TableMenuCell>(cell->shared_from_this()) : nullptr;
}

void TableViewMenu::didHideMenu() {
    editingCellNum_ = -1;
    setIsEditing(false);
    activeCell_ = nullptr;
}

void TableViewMenu::tableMenuWillShowInCell(TableMenuCell* cell) {
    didShowMenu(cell);
}

void TableViewMenu::tableMenuDidShowInCell(TableMenuCell* cell) {
    didShowMenu(cell);
}

void TableViewMenu::tableMenuWillHideInCell(TableMenuCell*) {
    didHideMenu();
}

void TableViewMenu::tableMenuDidHideInCell(TableMenuCell*) {
    didHideMenu();
}

void TableViewMenu::sendCellToBack(TableMenuCell* cell) {
    if (cell) {
        // Moves the cell behind its sibling rows, then leaves editing.
        if (auto parent = cell->superview()) parent->sendSubviewToBack(cell->shared_from_this());
    }
    setIsEditing(false);
}

void TableViewMenu::deleteCell(TableMenuCell* cell) {
    sendCellToBack(cell);
}

void TableViewMenu::menuDeleteCellSuc(TableMenuCell* cell) {
    sendCellToBack(cell);
}

void TableViewMenu::menuChooseIndex(int, int) {}

void TableViewMenu::hideMenuActive(bool) {
    if (!activeCell_) return;
    // The cell tells this controller the menu is hidden before it runs this completion, which
    // leaves editing once more.
    activeCell_->setMenuHidden(true, true,
                               ui::weakCallback(this, &TableViewMenu::setIsEditing, false));
}

std::shared_ptr<ui::View> TableViewMenu::overLayViewDidHitPoint(OverLayView& overlay,
                                                                ui::Point point) {
    if (activeCell_ && table_) {
        // A touch inside the open row goes to that row's own hit test, so its buttons and drag
        // still work. Anywhere else the cover itself takes the touch.
        ui::Point inTable = overlay.convertToView(point, table_.get());
        if (activeCell_->frame().contains(inTable)) {
            ui::Point inCell = activeCell_->convertFromView(inTable, table_.get());
            return activeCell_->hitTest(inCell);
        }
    }
    return overlay.shared_from_this();
}

void TableViewMenu::overLayViewWasTouched(OverLayView&) {
    hideMenuActive(true);
}

bool TableViewMenu::shouldHighlightRow(ui::TableView& table, ui::IndexPath indexPath) {
    // isTouch is used once: it clears the open-row state and lets the row highlight.
    if (isTouch) {
        isTouch = false;
        tableMenuDidHideInCell(nullptr);
        return true;
    }
    auto cell = table.cellForRowAtIndexPath(indexPath);
    // A tap on the open row closes its menu, and the row is not highlighted.
    if (cell && activeCell_ && cell == activeCell_) {
        hideMenuActive(true);
        return false;
    }
    return true;
}
