/*
 * Lays out a list of sections and rows. Heights are measured once per reload into sections_: each
 * section holds its top, its header height, cumulative row tops and its footer height. tile then
 * keeps cells only for rows inside the swept visible area, returning the others to per-identifier
 * queues for reuse. Queries load the data first when a data source or delegate was set since the
 * last reload. The tiling_ flag stops offset and size changes made during reload or resize from
 * tiling against half-built state. Touch handling highlights, selects and opens a delete button.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "foundation/Log.h"
#include "ui/GestureRecognizer.h"
#include "ui/LayoutProperty.h"
#include "ui/TableHeaderFooterAppearance.h"

namespace ui {

namespace {

// Used for a header or footer that has a title but no explicit height.
constexpr double kTitledHeaderHeight = 28;
constexpr double kGroupedSupplementaryHeight = 10;

// Heights come from the app's code and, through it, from gateway data: never negative or NaN.
double sane(double height) {
    // For example, NaN, infinity and -5 become 0, while 44 stays 44.
    return std::isfinite(height) && height > 0 ? height : 0;
}

}  // namespace

// The table always bounces vertically, so it can be pulled even when it is short.
TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgb(239, 239, 244)
                                                        : Color::white());
    setAlwaysBounceVertical(true);
    setClipsToBounds(true);
}

TableView::~TableView() = default;

LayoutType TableView::layoutType() {
    using namespace LayoutProperty;
    return {
        .name = "TableView",
        .base = "ScrollView",
        .maker = [] { return std::make_shared<TableView>(); },
        .properties = {
            {"style", choiceProperty<TableView, TableViewStyle>(
                          {{"plain", TableViewStyle::Plain}, {"grouped", TableViewStyle::Grouped}},
                          [](TableView& t, TableViewStyle style) {
                              // The background changes only when the style is grouped.
                              t.style_ = style;
                              if (style == TableViewStyle::Grouped) {
                                  t.setBackgroundColor(Color::rgb(239, 239, 244));
                              }
                          })},
            {"rowHeight", property<TableView>(kNonNegative, "a height of 0 or more",
                                              [](TableView& t, double h) { t.setRowHeight(h); })},
            {"sectionHeaderHeight",
             property<TableView>(kNonNegative, "a height of 0 or more",
                                 [](TableView& t, double h) { t.setSectionHeaderHeight(h); })},
            {"sectionFooterHeight",
             property<TableView>(kNonNegative, "a height of 0 or more",
                                 [](TableView& t, double h) { t.setSectionFooterHeight(h); })},
            {"separatorStyle",
             choiceProperty<TableView, TableViewSeparatorStyle>(
                 {{"none", TableViewSeparatorStyle::None},
                  {"singleLine", TableViewSeparatorStyle::SingleLine}},
                 [](TableView& t, TableViewSeparatorStyle style) { t.setSeparatorStyle(style); })},
            {"separatorColor",
             property<TableView>(kColor, kColorKind,
                                 [](TableView& t, Color c) { t.setSeparatorColor(c); })},
            {"allowsSelection",
             property<TableView>(kBool, "true or false",
                                 [](TableView& t, bool b) { t.setAllowsSelection(b); })},
        }};
}

// The table keeps only a raw pointer. Clearing loaded_ makes the next layout or query reload
// everything.
void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    delegate_ = delegate;
    // Also given to the scroll view, so scrolling callbacks reach the same object.
    ScrollView::setDelegate(delegate);
    loaded_ = false;
    setNeedsLayout();
}

// Heights pass through sane first. A table that is already loaded re-measures at once.
void TableView::setRowHeight(double height) {
    rowHeight_ = sane(height);
    if (loaded_) reloadData();
}

// An explicit height wins. Otherwise grouped tables use 10 and plain tables use 0.
double TableView::sectionHeaderHeight() const {
    if (sectionHeaderHeight_) return *sectionHeaderHeight_;
    return style_ == TableViewStyle::Grouped ? kGroupedSupplementaryHeight : 0;
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = sane(height);
    if (loaded_) reloadData();
}

double TableView::sectionFooterHeight() const {
    if (sectionFooterHeight_) return *sectionFooterHeight_;
    return style_ == TableViewStyle::Grouped ? kGroupedSupplementaryHeight : 0;
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = sane(height);
    if (loaded_) reloadData();
}

// Used only when there is no delegate. Example in a plain style with no explicit height: a titled
// section gets 28, an untitled one gets 0.
double TableView::defaultHeaderHeight(int section) {
    if (sectionHeaderHeight_) return *sectionHeaderHeight_;
    if (dataSource_ && !dataSource_->titleForHeader(*this, section).empty()) {
        return kTitledHeaderHeight;
    }
    return sectionHeaderHeight();
}

double TableView::defaultFooterHeight(int section) {
    if (sectionFooterHeight_) return *sectionFooterHeight_;
    if (dataSource_ && !dataSource_->titleForFooter(*this, section).empty()) {
        return kTitledHeaderHeight;
    }
    return sectionFooterHeight();
}

void TableView::setSeparatorStyle(TableViewSeparatorStyle style) {
    separatorStyle_ = style;
    setNeedsDisplay();
}

void TableView::setSeparatorColor(Color color) {
    separatorColor_ = color;
    setNeedsDisplay();
}

void TableView::setAllowsSelection(bool allows) {
    allowsSelection_ = allows;
    // Drops the current selection without telling the delegate.
    if (!allows && selected_) deselectRow(*selected_, false);
}

// The header view's height at reload time sets where section 0 begins.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    if (loaded_) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    if (loaded_) reloadData();
}

// A queued cell comes first, prepared for reuse. Otherwise the registered factory makes one and
// stamps the identifier on it, so the cell can be queued later. With neither, the result is null.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    auto it = queue_.find(identifier);
    if (it != queue_.end() && !it->second.empty()) {
        auto cell = std::move(it->second.back());
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = factories_.find(identifier);
    if (factory != factories_.end() && factory->second) {
        auto cell = factory->second();
        if (cell && cell->reuseIdentifier().empty()) cell->setReuseIdentifier(identifier);
        return cell;
    }
    return nullptr;
}

void TableView::registerCell(const std::string& identifier,
                             std::function<std::shared_ptr<TableViewCell>()> factory) {
    factories_[identifier] = std::move(factory);
}

size_t TableView::queuedCellCount(const std::string& identifier) const {
    auto it = queue_.find(identifier);
    return it == queue_.end() ? 0 : it->second.size();
}

// The cell leaves the view and the delegate hears of it. Cells without an identifier are not kept.
// A queue holds at most kMaxQueuedPerIdentifier cells, and extra cells are let go.
void TableView::enqueue(IndexPath indexPath, const std::shared_ptr<TableViewCell>& cell) {
    cell->setHighlighted(false);
    cell->removeFromSuperview();
    if (delegate_) delegate_->didEndDisplayingCell(*this, *cell, indexPath);
    if (cell->reuseIdentifier().empty()) return;
    auto& queue = queue_[cell->reuseIdentifier()];
    if (queue.size() < kMaxQueuedPerIdentifier) queue.push_back(cell);
}

void TableView::loadIfNeeded() {
    if (!loaded_) reloadData();
}

// Rebuilds from scratch. The pending touch, delete button, visible cells, supplementary views and
// selection are all cleared without selection callbacks. Geometry is then re-measured, the content
// is resized, and the view is tiled once.
void TableView::reloadData() {
    auto keep = shared_from_this();
    loaded_ = true;
    touchRow_.reset();
    hideDeleteButton();
    // Iterates a copy, because enqueue calls the delegate while the cells are still listed.
    for (auto& [indexPath, cell] : std::map(visible_)) enqueue(indexPath, cell);
    visible_.clear();
    for (auto* shown : {&headers_, &footers_}) {
        for (auto& [section, view] : *shown) view->removeFromSuperview();
        shown->clear();
    }
    selected_.reset();
    computeGeometry();
    // Set so that setContentSize and setContentOffset, which can reach tile through the offset
    // hook, don't tile before the header and footer are placed.
    tiling_ = true;
    setContentSize({frame().width(), contentHeight()});
    // Rows may be fewer now: keep the offset within the content.
    Point offset = contentOffset();
    // For example, 10 rows of 44 in a view 600 high with no insets: the maximum is 0, so an offset
    // of 900 comes back to 0.
    double maxY = std::max(minimumContentOffset().y, maximumContentOffset().y);
    if (offset.y > maxY) setContentOffset({offset.x, maxY});
    tiling_ = false;
    layoutTableHeaderAndFooter();
    tile();
}

// Negative counts are treated as 0. When a delegate is set, its heights replace the defaults.
// rowTops starts at 0 and holds one more entry than there are rows, so row r spans rowTops[r] to
// rowTops[r+1]. For example, heights 44 and 60 give {0, 44, 104}.
void TableView::computeGeometry() {
    sections_.clear();
    int count = dataSource_ ? std::max(0, dataSource_->numberOfSections(*this)) : 0;
    double y = tableHeaderView_ ? sane(tableHeaderView_->frame().height()) : 0;
    sections_.reserve(static_cast<size_t>(count));
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        int rows = std::max(0, dataSource_->numberOfRows(*this, s));
        section.header =
            sane(delegate_ ? delegate_->heightForHeader(*this, s) : defaultHeaderHeight(s));
        section.rowTops.reserve(static_cast<size_t>(rows) + 1);
        section.rowTops.push_back(0);
        double rowY = 0;
        for (int r = 0; r < rows; ++r) {
            rowY += sane(delegate_ ? delegate_->heightForRow(*this, {s, r}) : rowHeight_);
            section.rowTops.push_back(rowY);
        }
        section.footer =
            sane(delegate_ ? delegate_->heightForFooter(*this, s) : defaultFooterHeight(s));
        // The next section starts below this one's footer.
        y += section.header + rowY + section.footer;
        sections_.push_back(std::move(section));
    }
}

// The end is the bottom of the last section's footer plus the footer view's height. With no
// sections, only the header view's height counts.
double TableView::contentHeight() const {
    double y = tableHeaderView_ ? sane(tableHeaderView_->frame().height()) : 0;
    if (!sections_.empty()) {
        const auto& last = sections_.back();
        y = rowsTop(last) + last.rowTops.back() + last.footer;
    }
    if (tableFooterView_) y += sane(tableFooterView_->frame().height());
    return y;
}

void TableView::layoutTableHeaderAndFooter() {
    double width = frame().width();
    if (tableHeaderView_) {
        tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
    }
    if (tableFooterView_) {
        double height = tableFooterView_->frame().height();
        // The footer view ends where the content ends.
        tableFooterView_->setFrame({0, contentHeight() - sane(height), width, height});
    }
}

bool TableView::isValid(IndexPath indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections_.size())) {
        return false;
    }
    const auto& section = sections_[static_cast<size_t>(indexPath.section)];
    // A row is valid when its lower edge is in rowTops, which is why row+1 is checked against the
    // size.
    return indexPath.row >= 0 && indexPath.row + 1 < static_cast<int>(section.rowTops.size());
}

int TableView::numberOfSections() {
    loadIfNeeded();
    return static_cast<int>(sections_.size());
}

int TableView::numberOfRows(int section) {
    loadIfNeeded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[static_cast<size_t>(section)].rowTops.size()) - 1;
}

Rect TableView::rectForRow(IndexPath indexPath) {
    loadIfNeeded();
    if (!isValid(indexPath)) return {};
    const auto& section = sections_[static_cast<size_t>(indexPath.section)];
    auto row = static_cast<size_t>(indexPath.row);
    // For example, rowsTop 28 with tops {0, 44, 104} puts row 1 at y 72 with height 60.
    double top = rowsTop(section) + section.rowTops[row];
    return {0, top, frame().width(), section.rowTops[row + 1] - section.rowTops[row]};
}

Rect TableView::rectForHeader(int section) {
    loadIfNeeded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
    const auto& s = sections_[static_cast<size_t>(section)];
    return {0, s.top, frame().width(), s.header};
}

Rect TableView::rectForFooter(int section) {
    loadIfNeeded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
    const auto& s = sections_[static_cast<size_t>(section)];
    return {0, rowsTop(s) + s.rowTops.back(), frame().width(), s.footer};
}

// The point is in content coordinates. Headers and footers fall outside [0, last row top) and give
// no row. For example, y 50 in {0, 44, 104} finds 104 at index 2, which gives row 1. A zero-height
// row is never returned, because upper_bound passes over equal tops.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) {
    loadIfNeeded();
    if (p.x < 0 || p.x >= frame().width()) return std::nullopt;
    for (size_t s = 0; s < sections_.size(); ++s) {
        const auto& section = sections_[s];
        double y = p.y - rowsTop(section);
        if (y < 0 || y >= section.rowTops.back()) continue;
        auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
        int row = static_cast<int>(it - section.rowTops.begin()) - 1;
        return IndexPath{static_cast<int>(s), row};
    }
    return std::nullopt;
}

// Only rows that have a cell on screen are found; any other cell gives nullopt.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [indexPath, shown] : visible_) {
        if (shown.get() == &cell) return indexPath;
    }
    return std::nullopt;
}

// Only rows on screen have cells; any other row gives null.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) {
    loadIfNeeded();
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    loadIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    cells.reserve(visible_.size());
    for (auto& [indexPath, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    loadIfNeeded();
    std::vector<IndexPath> rows;
    rows.reserve(visible_.size());
    for (auto& [indexPath, cell] : visible_) rows.push_back(indexPath);
    return rows;
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath indexPath) {
    std::shared_ptr<TableViewCell> cell =
        dataSource_ ? dataSource_->cellForRow(*this, indexPath) : nullptr;
    if (!cell) {
        // A data source bug must not take the app down: an empty row shows instead.
        foundation::log("TableView: no cell for row {}", indexPath.describe());
        cell = std::make_shared<TableViewCell>();
    }
    return cell;
}

// A view already shown for the section only moves. Otherwise the delegate's view is used. Failing
// that, a titled section gets a plain view with a label. A section with neither shows nothing and
// is asked again on the next tile.
void TableView::placeSupplementary(bool header, int section, double y, double height,
                                   std::map<int, std::shared_ptr<View>>& shown) {
    double width = frame().width();
    auto it = shown.find(section);
    if (it != shown.end()) {
        it->second->setFrame({0, y, width, height});
        return;
    }
    std::shared_ptr<View> view;
    if (delegate_) {
        view = header ? delegate_->viewForHeader(*this, section)
                      : delegate_->viewForFooter(*this, section);
    }
    if (!view && dataSource_) {
        std::string title = header ? dataSource_->titleForHeader(*this, section)
                                   : dataSource_->titleForFooter(*this, section);
        if (!title.empty()) {
            view = std::make_shared<View>();
            // The shared appearance tint comes first; without it a plain style gets its own grey
            // and a grouped style gets no background.
            if (auto tint = TableHeaderFooterAppearance::defaults().tintColor) {
                view->setBackgroundColor(*tint);
            } else if (style_ == TableViewStyle::Plain) {
                view->setBackgroundColor(Color::rgb(247, 247, 247));
            }
            auto label = std::make_shared<Label>(
                Rect(TableViewCell::kMargin, 0, std::max(0.0, width - 2 * TableViewCell::kMargin),
                     height));
            label->setText(title);
            label->setFont(Font::system(style_ == TableViewStyle::Plain ? 17 : 14));
            label->setTextColor(style_ == TableViewStyle::Plain ? Color::black()
                                                                : Color::rgb(109, 109, 114));
            view->addSubview(label);
        }
    }
    if (!view) return;
    view->setFrame({0, y, width, height});
    addSubview(view);
    shown[section] = view;
}

// Finds the wanted rows, headers and footers inside the swept visible area. Rows that are no
// longer wanted are returned to the queues before new cells are made, so the same pass can reuse
// them. Cells already shown only get new frames. It does nothing before the first load or while a
// tile is already running.
void TableView::tile() {
    if (!loaded_ || tiling_) return;
    tiling_ = true;
    auto keep = shared_from_this();
    // Rows the offset's animation passes on its way are drawn too: they have their cells
    // until it ends.
    Rect visibleRect = sweptBounds();
    double top = visibleRect.y(), bottom = visibleRect.maxY();
    double width = frame().width();

    std::set<IndexPath> wanted;
    std::set<int> wantedHeaders, wantedFooters;
    for (size_t s = 0; s < sections_.size(); ++s) {
        const auto& section = sections_[s];
        double rowsY = rowsTop(section);
        double end = rowsY + section.rowTops.back() + section.footer;
        // Sections lie in order from top to bottom, so the first one starting below the area ends
        // the scan.
        if (end <= top) continue;
        if (section.top >= bottom) break;
        int sectionIndex = static_cast<int>(s);
        // A header is wanted when its band, from the section top to where its rows begin, overlaps
        // the visible area.
        if (section.header > 0 && section.top < bottom && rowsY > top) {
            wantedHeaders.insert(sectionIndex);
        }
        double footerY = rowsY + section.rowTops.back();
        if (section.footer > 0 && footerY < bottom && end > top) wantedFooters.insert(sectionIndex);
        // Finds the row holding the visible top. For example, top 100, rowsTop 28 and tops {0, 44,
        // 104, 148} search for 72, find 104 at index 2, and give row 1. A top above the rows
        // starts at row 0.
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top - rowsY);
        size_t row = first == section.rowTops.begin()
                         ? 0
                         : static_cast<size_t>(first - section.rowTops.begin()) - 1;
        for (; row + 1 < section.rowTops.size(); ++row) {
            double rowTop = rowsY + section.rowTops[row];
            if (rowTop >= bottom) break;
            if (section.rowTops[row + 1] == section.rowTops[row]) continue;  // zero height
            wanted.insert({sectionIndex, static_cast<int>(row)});
        }
    }

    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        auto indexPath = it->first;
        it = visible_.erase(it);
        enqueue(indexPath, cell);
    }
    for (auto* shown : {&headers_, &footers_}) {
        const auto& keepSections = shown == &headers_ ? wantedHeaders : wantedFooters;
        for (auto it = shown->begin(); it != shown->end();) {
            if (keepSections.count(it->first)) {
                ++it;
            } else {
                it->second->removeFromSuperview();
                it = shown->erase(it);
            }
        }
    }

    for (const auto& indexPath : wanted) {
        Rect rect = rectForRow(indexPath);
        auto found = visible_.find(indexPath);
        if (found != visible_.end()) {
            found->second->setFrame(rect);
            continue;
        }
        auto cell = makeCell(indexPath);
        cell->setFrame({0, rect.y(), width, rect.height()});
        // A new cell takes on the current selection, including one set just before a scroll.
        cell->setSelected(selected_ == indexPath);
        cell->setHighlighted(false);
        // Index 1 keeps cells above the background view when it sits at 0; otherwise cells go to
        // the very bottom.
        insertSubview(cell, backgroundView_ && backgroundView_->superview().get() == this ? 1 : 0);
        cell->setNeedsLayout();
        // The cell is laid out before willDisplayCell, so the delegate sees its final subviews.
        cell->layoutIfNeeded();
        visible_[indexPath] = cell;
        if (delegate_) delegate_->willDisplayCell(*this, *cell, indexPath);
    }
    for (int s : wantedHeaders) {
        const auto& section = sections_[static_cast<size_t>(s)];
        placeSupplementary(true, s, section.top, section.header, headers_);
    }
    for (int s : wantedFooters) {
        const auto& section = sections_[static_cast<size_t>(s)];
        placeSupplementary(false, s, rowsTop(section) + section.rowTops.back(), section.footer,
                           footers_);
    }
    tiling_ = false;
}

// Selects from code without delegate callbacks. A null or invalid path only clears the selection.
// selected_ is set before scrolling, so a cell made during the scroll's tiling already appears
// selected.
void TableView::selectRow(std::optional<IndexPath> indexPath, bool animated,
                          TableViewScrollPosition position) {
    loadIfNeeded();
    if (selected_ && selected_ != indexPath) {
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(false, animated);
    }
    if (!indexPath || !isValid(*indexPath)) {
        selected_.reset();
        return;
    }
    selected_ = indexPath;
    if (position != TableViewScrollPosition::None) scrollToRow(*indexPath, position, animated);
    if (auto cell = cellForRowAtIndexPath(*indexPath)) cell->setSelected(true, animated);
}

void TableView::deselectRow(IndexPath indexPath, bool animated) {
    if (selected_ != indexPath) return;
    selected_.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

// None moves as little as needed to show the whole row. For example, Middle with a row at y 440,
// height 44, in a view 600 high gives 462 - 300 = 162. The result is then clamped to the content.
void TableView::scrollToRow(IndexPath indexPath, TableViewScrollPosition position, bool animated) {
    Rect rect = rectForRow(indexPath);
    if (!isValid(indexPath)) return;
    double height = frame().height();
    double y = contentOffset().y;
    switch (position) {
        case TableViewScrollPosition::Top:
            y = rect.y();
            break;
        case TableViewScrollPosition::Middle:
            y = rect.midY() - height / 2;
            break;
        case TableViewScrollPosition::Bottom:
            y = rect.maxY() - height;
            break;
        case TableViewScrollPosition::None:
            if (rect.y() < y) {
                y = rect.y();
            } else if (rect.maxY() > y + height) {
                y = rect.maxY() - height;
            }
            break;
    }
    double minY = minimumContentOffset().y;
    double maxY = std::max(minY, maximumContentOffset().y);
    setContentOffset({contentOffset().x, std::clamp(y, minY, maxY)}, animated);
}

// A refused highlight stops the tap. Choosing a different row deselects the old one first and
// reports it. Tapping the row that is already selected reports didSelectRow again.
void TableView::tapRow(IndexPath indexPath) {
    loadIfNeeded();
    if (!allowsSelection_ || !isValid(indexPath)) return;
    auto keep = shared_from_this();
    if (delegate_ && !delegate_->shouldHighlightRow(*this, indexPath)) return;
    if (selected_ && *selected_ != indexPath) {
        IndexPath old = *selected_;
        deselectRow(old, false);
        if (delegate_) delegate_->didDeselectRow(*this, old);
    }
    selected_ = indexPath;
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true);
    if (delegate_) delegate_->didSelectRow(*this, indexPath);
}

void TableView::setFrame(Rect frame) {
    // Compared before the base class stores the new frame.
    bool widthChanged = frame.width() != this->frame().width();
    bool heightChanged = frame.height() != this->frame().height();
    ScrollView::setFrame(frame);
    if (!loaded_ || (!widthChanged && !heightChanged)) return;
    tiling_ = true;
    setContentSize({frame.width(), contentHeight()});
    tiling_ = false;
    // A width change refits the visible cells and the header and footer views; a change in height
    // only re-tiles.
    if (widthChanged) {
        for (auto& [indexPath, cell] : visible_) cell->setFrame(rectForRow(indexPath));
        layoutTableHeaderAndFooter();
    }
    tile();
}

// Inserted at index 0, behind every cell. It takes the bounds, which move with the offset, and it
// is refitted on layout and on every scroll.
void TableView::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (!backgroundView_) return;
    insertSubview(backgroundView_, 0);
    backgroundView_->setFrame(bounds());
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    loadIfNeeded();
    tile();
    if (backgroundView_) backgroundView_->setFrame(bounds());
}

void TableView::didEndAnimatedMove() {
    // The rows only passed on the way go back to the queue.
    tile();
}

void TableView::didChangeContentOffset() {
    // Scrolling closes an open delete button.
    if (deleteRow_) hideDeleteButton();
    tile();
    if (backgroundView_) backgroundView_->setFrame(bounds());
}

// The location is converted into this view's coordinates. A row is highlighted at once unless
// selection is off or the delegate refuses.
void TableView::touchBegan(const Touch& touch) {
    touchRow_.reset();
    touchStart_ = touch.location;
    sideways_ = false;
    // A touch beside an open delete button only closes it.
    touchClosedDelete_ = deleteRow_.has_value();
    if (touchClosedDelete_) {
        hideDeleteButton();
        return;
    }
    if (!allowsSelection_) return;
    auto indexPath = indexPathForRowAtPoint(convertFromView(touch.location, nullptr));
    if (!indexPath) return;
    if (delegate_ && !delegate_->shouldHighlightRow(*this, *indexPath)) return;
    touchRow_ = indexPath;
    if (auto cell = cellForRowAtIndexPath(*indexPath)) cell->setHighlighted(true);
}

void TableView::touchMoved(const Touch& touch) {
    // Once trackSideways claims the touch, row tracking stops.
    if (touchClosedDelete_ || trackSideways(touch)) return;
    if (!touchRow_) return;
    // Leaving the row drops the highlight for good; coming back does not restore it.
    if (indexPathForRowAtPoint(convertFromView(touch.location, nullptr)) != touchRow_) {
        touchCancelled(touch);
    }
}

void TableView::touchEnded(const Touch& touch) {
    if (touchClosedDelete_) return;
    if (trackSideways(touch)) {
        double dx = touch.location.x - touchStart_->x;
        auto row = indexPathForRowAtPoint(convertFromView(*touchStart_, nullptr));
        // A leftward sideways move opens the delete button on the row where the touch began.
        if (dx < 0 && row) showDeleteButton(*row);
        return;
    }
    if (!touchRow_) return;
    IndexPath indexPath = *touchRow_;
    touchRow_.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setHighlighted(false);
    // It only counts as a tap when the finger lifts over the same row it pressed.
    if (indexPathForRowAtPoint(convertFromView(touch.location, nullptr)) == indexPath) {
        tapRow(indexPath);
    }
}

void TableView::touchCancelled(const Touch&) {
    if (!touchRow_) return;
    if (auto cell = cellForRowAtIndexPath(*touchRow_)) cell->setHighlighted(false);
    touchRow_.reset();
}

}  // namespace ui
