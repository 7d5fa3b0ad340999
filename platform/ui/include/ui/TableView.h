#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/IndexPath.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

namespace ui {

class Button;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

// A vertical list of rows in sections.
//
// On reload the table asks the data source for the counts and the delegate for every row's,
// header's and footer's height (for the content size), but for cells only of the rows that are
// visible. Cells come from a reuse queue per identifier; when a row scrolls out its cell goes
// back to the queue, and a reload drops every visible cell into it before asking again. The cost
// of a reload or a scroll step beyond the heights thus grows with the visible rows only. While
// the offset glides, the rows it passes on the way have their cells too, each in its place.
// A tap on a row selects it (didSelectRow); a drag scrolls and selects nothing. Section headers
// scroll with the rows (they do not float). The first layout loads the data when no reload came.
class TableView : public ScrollView {
public:
    static constexpr double kDefaultRowHeight = 44;
    // Most cells a queue keeps per identifier; a data source that never dequeues cannot grow it.
    static constexpr size_t kMaxQueuedPerIdentifier = 64;

    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;
    std::string typeName() const override { return "TableView"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    TableViewStyle style() const { return style_; }

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    TableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* tableDelegate() const { return delegate_; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    // Default header and footer heights: 0 in a plain table (28 with a title), 10 when grouped.
    double sectionHeaderHeight() const;
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const;
    void setSectionFooterHeight(double height);
    // What a section gets when the delegate does not say: the set height, else 28 for a section
    // with a title, else the style's default.
    double defaultHeaderHeight(int section);
    double defaultFooterHeight(int section);
    TableViewSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);

    // Above the first section and below the last; their own frame heights count.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    // Behind every row, filling the area in sight whatever the scroll offset (an empty list's
    // picture); null takes it away.
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);

    // Cells: a queued cell with that identifier (after prepareForReuse), else one made by the
    // factory registered for it, else null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    // The typed form: a queued cell of the type `make` returns, else what `make` makes (a cell
    // of that type with that identifier, set up once, such as its delegate). A queued cell of
    // another type is dropped, as a failed cast drops it.
    template <class Make>
    auto dequeueReusableCell(const std::string& identifier, Make&& make) -> decltype(make()) {
        using Cell = typename decltype(make())::element_type;
        if (auto cell = std::dynamic_pointer_cast<Cell>(dequeueReusableCell(identifier))) {
            return cell;
        }
        return make();
    }
    void registerCell(const std::string& identifier,
                      std::function<std::shared_ptr<TableViewCell>()> factory);
    size_t queuedCellCount(const std::string& identifier) const;

    void reloadData();
    // Reloads once if the data never loaded (first layout, or a new data source).
    void loadIfNeeded();

    int numberOfSections();
    int numberOfRows(int section);
    // The row's rectangle in the table's content coordinates (empty for a row that is not there).
    Rect rectForRow(IndexPath indexPath);
    Rect rectForHeader(int section);
    Rect rectForFooter(int section);
    // The row under a point in content coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(Point p);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    // The cell of a visible row; null for a row that is not visible.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath);
    // Visible cells from top to bottom, with their rows.
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // Selection by code: no delegate call.
    void selectRow(std::optional<IndexPath> indexPath, bool animated,
                   TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRow(IndexPath indexPath, bool animated);
    void scrollToRow(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // A tap selecting a row, as the touch of a finger does (deselects the old one, selects,
    // tells the delegate). The driver uses it for rows; touches end here too.
    void tapRow(IndexPath indexPath);

    void setFrame(Rect frame) override;
    void layoutSubviews() override;
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    // A leftward drag across a row the data source lets edit slides its content aside to show
    // a delete button (the delegate's title, else the toolkit's "Delete"); a tap on the button
    // closes it and commits the deletion through the data source. Any other touch on the
    // table, a scroll, a reload or a rightward drag closes it without deleting anything.
    std::optional<IndexPath> rowShowingDeleteButton() const { return deleteRow_; }
    // The open row's button; null when none is open.
    const std::shared_ptr<Button>& deleteButton() const { return deleteButton_; }
    void showDeleteButton(IndexPath indexPath);
    void hideDeleteButton();

protected:
    void didChangeContentOffset() override;
    void didEndAnimatedMove() override;

private:
    struct Section {
        double top = 0;     // the header's y
        double header = 0;  // heights
        double footer = 0;
        std::vector<double> rowTops;  // rows + 1 entries, relative to the first row
    };
    void computeGeometry();
    void tile();
    void enqueue(IndexPath indexPath, const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<TableViewCell> makeCell(IndexPath indexPath);
    double rowsTop(const Section& section) const { return section.top + section.header; }
    double contentHeight() const;
    bool isValid(IndexPath indexPath) const;
    void layoutTableHeaderAndFooter();
    void placeSupplementary(bool header, int section, double y, double height,
                            std::map<int, std::shared_ptr<View>>& shown);

    TableViewStyle style_;
    WeakDelegate<TableViewDataSource> dataSource_;
    WeakDelegate<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    std::optional<double> sectionHeaderHeight_;
    std::optional<double> sectionFooterHeight_;
    TableViewSeparatorStyle separatorStyle_ = TableViewSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    bool allowsSelection_ = true;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;

    bool loaded_ = false;
    bool tiling_ = false;
    std::vector<Section> sections_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<int, std::shared_ptr<View>> headers_, footers_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> queue_;
    std::map<std::string, std::function<std::shared_ptr<TableViewCell>()>> factories_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> touchRow_;  // the row under a touch that may become a tap

    // Deleting rows (TableViewDeleting.cpp).
    bool canEdit(IndexPath indexPath);
    void commitDelete();
    // Follows a touch that may turn into a sideways drag across the rows; answers whether it
    // is one (the table then neither highlights nor selects a row; on an editable row a
    // leftward one opens the delete button).
    bool trackSideways(const Touch& touch);
    std::optional<IndexPath> deleteRow_;
    std::shared_ptr<Button> deleteButton_;
    std::optional<Point> touchStart_;  // where the current touch began, in window coordinates
    bool sideways_ = false;            // the current touch is a sideways drag
    bool touchClosedDelete_ = false;   // the current touch only closed the delete button
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace ui
