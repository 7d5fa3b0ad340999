#pragma once

#include <memory>

#include "core/widgets/MenuActionDelegate.h"
#include "core/widgets/OverLayView.h"
#include "core/widgets/OverLayViewDelegate.h"
#include "core/widgets/PullToRefresh.h"
#include "core/widgets/TableMenuCell.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The base of list screens whose rows open a menu (TableMenuCell): its view is the table, it is
// the table's data source and delegate and its rows' menu delegate, and it knows which row is
// open. Subclasses give the rows (numberOfRows, cellForRow, setting themselves as each cell's
// menu delegate) and act on the buttons in menuChooseIndex.
//
// With isAllowScroll nonzero a clear cover lies over the list while a menu is open: touches on
// the open row reach it (its buttons, a drag to close it), and a touch anywhere else only
// closes the menu and goes no further, so it neither selects nor scrolls. A tap on the open
// row itself closes the menu instead of selecting the row.
class TableViewMenu : public ui::ViewController,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public MenuActionDelegate,
                      public OverLayViewDelegate {
public:
    explicit TableViewMenu(ui::TableViewStyle style = ui::TableViewStyle::Plain);

    // The screen's view (loads it).
    std::shared_ptr<ui::TableView> tableView();

    // The list's pull-to-refresh controls, made (PullToRefresh::attach) and driven by subclasses.
    PullToRefresh::Controls pullControls;
    // Nonzero: the cover described above while a menu is open.
    int isAllowScroll = 0;
    // Set by a subclass after it carried out a menu action: the next touch on a row first
    // forgets the open row.
    bool isTouch = false;

    bool isEditing() const { return isEditing_; }
    void setIsEditing(bool editing);
    // The row whose menu is open, -1 when none.
    int editingCellNum() const { return editingCellNum_; }
    const std::shared_ptr<TableMenuCell>& activeCell() const { return activeCell_; }
    const std::shared_ptr<OverLayView>& overLayView() const { return overLayView_; }

    // Closes the open row's menu (a 0.2 s slide), then leaves editing.
    void hideMenuActive(bool animated);
    virtual void menuDeleteCellSuc(TableMenuCell* cell);

    // MenuActionDelegate.
    void tableMenuWillShowInCell(TableMenuCell* cell) override;
    void tableMenuDidShowInCell(TableMenuCell* cell) override;
    void tableMenuWillHideInCell(TableMenuCell* cell) override;
    void tableMenuDidHideInCell(TableMenuCell* cell) override;
    void deleteCell(TableMenuCell* cell) override;
    // Does nothing: subclasses act on their buttons here.
    void menuChooseIndex(int row, int menuIndexNum) override;

    // OverLayViewDelegate.
    std::shared_ptr<ui::View> overLayViewDidHitPoint(OverLayView& overlay,
                                                     ui::Point point) override;
    void overLayViewWasTouched(OverLayView& overlay) override;

    // TableViewDelegate.
    bool shouldHighlightRow(ui::TableView& table, ui::IndexPath indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void didShowMenu(TableMenuCell* cell);
    void didHideMenu();
    void sendCellToBack(TableMenuCell* cell);

    ui::TableViewStyle style_;
    std::shared_ptr<ui::TableView> table_;
    bool isEditing_ = false;
    int editingCellNum_ = -1;
    std::shared_ptr<TableMenuCell> activeCell_;
    std::shared_ptr<OverLayView> overLayView_;
};
