/*
 * Lays out fixed-size items in sections as lines that run across the scroll direction and stack
 * along it. Only items whose frames meet the swept visible area get cells; the rest are recycled.
 * reloadData sends every shown cell to a reuse queue for its identifier, rebuilds all item frames
 * in computeGeometry, then calls tile. Scrolling, layout, resizing and the end of an animated move
 * call tile again to add or drop cells. Selection is kept by index path, apart from the cells, and
 * is put back on each cell as it is placed. A touch that lifts on the item it began on selects
 * that item alone.
 */
#include "ui/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "ui/GestureRecognizer.h"

namespace ui {

namespace {

// At most 64 idle cells are kept for each reuse identifier; a cell sent away when its queue is
// full is just released.
constexpr size_t kMaxQueuedPerIdentifier = 64;

// NaN, infinities, zero and negative values all become 0, so a bad layout size turns into
// zero-sized geometry and never into infinite or negative geometry; for example sane(-5) is 0.
double sane(double value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

// Made on first request, sized to the cell and stretching with it, and inserted at index 0 of the
// subviews.
const std::shared_ptr<View>& CollectionViewCell::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<View>(bounds());
        contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

// Only the two flags are reset here; tile sets the selected flag again from the collection's
// selection when it places the cell.
void CollectionViewCell::prepareForReuse() {
    selected_ = false;
    highlighted_ = false;
}

void CollectionViewCell::layoutSubviews() {
    if (contentView_) contentView_->setFrame(bounds());
}

CollectionView::CollectionView(Rect frame, CollectionViewFlowLayout layout)
    : ScrollView(frame), layout_(layout) {
    setClipsToBounds(true);
}

// A new layout takes effect at once: the visible cells are recycled and the geometry is rebuilt.
void CollectionView::setLayout(CollectionViewFlowLayout layout) {
    layout_ = layout;
    reloadData();
}

// No reload happens here; loaded_ turns false so that the next layout pass or query reloads
// through loadIfNeeded.
void CollectionView::setDataSource(CollectionViewDataSource* dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    setNeedsLayout();
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate) {
    delegate_ = delegate;
    // The same object is also handed to the scroll view base, which keeps its own delegate.
    ScrollView::setDelegate(delegate);
}

void CollectionView::registerCell(const std::string& identifier,
                                  std::function<std::shared_ptr<CollectionViewCell>()> factory) {
    factories_[identifier] = std::move(factory);
}

// Idle cells are reused last in, first out, and prepareForReuse runs on each before it is
// returned. With no idle cell, the registered factory makes one and the identifier is stamped on
// it, so it can be queued later. Returns null when no factory is registered for the identifier or
// the factory is empty.
std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(
    const std::string& identifier) {
    // operator[] makes an empty queue the first time an identifier is asked for.
    auto& queued = queue_[identifier];
    if (!queued.empty()) {
        auto cell = queued.back();
        queued.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = factories_.find(identifier);
    if (factory == factories_.end() || !factory->second) return nullptr;
    auto cell = factory->second();
    if (cell) cell->reuseIdentifier_ = identifier;
    return cell;
}

void CollectionView::reloadData() {
    // Holds the view alive until the method returns, even if a data-source call drops the last
    // outside owner; this is null when no shared_ptr owns the view.
    auto keep = weak_from_this().lock();
    for (auto& [indexPath, cell] : visible_) {
        cell->removeFromSuperview();
        // A cell without a reuse identifier cannot be dequeued, so it is only removed and then
        // dropped.
        if (cell->reuseIdentifier().empty()) continue;
        auto& queued = queue_[cell->reuseIdentifier()];
        if (queued.size() < kMaxQueuedPerIdentifier) queued.push_back(cell);
    }
    visible_.clear();
    // Index paths may name other items after a reload, so the selection is cleared.
    selected_.clear();
    loaded_ = true;
    computeGeometry();
    tile();
}

void CollectionView::loadIfNeeded() {
    if (!loaded_) reloadData();
}

int CollectionView::numberOfItems(int section) {
    loadIfNeeded();
    // Out-of-range sections count as empty rather than failing.
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[section].items.size());
}

bool CollectionView::isValid(IndexPath indexPath) const {
    return indexPath.section >= 0 && indexPath.section < static_cast<int>(sections_.size()) &&
           indexPath.row >= 0 &&
           indexPath.row < static_cast<int>(sections_[indexPath.section].items.size());
}

// Worked example, vertical: width 320, side insets 10, item width 100, minimum spacing 10. Then
// room is 300 and perLine is (300+10)/(100+10)=2. Spacing is (300-200)/1=100, so the items sit at
// x=10 and x=210 and end flush with the right inset.
void CollectionView::computeGeometry() {
    sections_.clear();
    // A negative section count from the data source is treated as 0.
    int sections = dataSource_ ? std::max(0, dataSource_->numberOfSections(*this)) : 0;
    bool vertical = layout_.scrollDirection == CollectionScrollDirection::Vertical;
    // Along the lines ("across") and from line to line ("down"), whichever way it scrolls.
    double itemAcross = sane(vertical ? layout_.itemSize.width : layout_.itemSize.height);
    double itemDown = sane(vertical ? layout_.itemSize.height : layout_.itemSize.width);
    double lineSpacing = sane(layout_.minimumLineSpacing);
    double minSpacing = sane(layout_.minimumInteritemSpacing);
    double extent = vertical ? bounds().width() : bounds().height();
    double down = 0;
    for (int s = 0; s < sections; ++s) {
        EdgeInsets insets = layout_.sectionInset;
        if (delegate_) {
            if (auto own = delegate_->insetForSection(*this, s)) insets = *own;
        }
        double before = vertical ? insets.left : insets.top;
        double after = vertical ? insets.right : insets.bottom;
        double top = vertical ? insets.top : insets.left;
        double bottom = vertical ? insets.bottom : insets.right;
        // Insets wider than the view leave zero room, not negative room.
        double room = std::max(0.0, extent - before - after);
        // Each line holds at least one item; a zero item size also gives one item per line.
        int perLine =
            itemAcross > 0
                ? std::max(1, static_cast<int>((room + minSpacing) / (itemAcross + minSpacing)))
                : 1;
        // The room left over is spread evenly between items, so the first and last item of a line
        // touch the insets.
        double spacing = perLine > 1 ? (room - perLine * itemAcross) / (perLine - 1) : 0;
        // sections is 0 without a data source, so this line is reached only with one.
        int count = std::max(0, dataSource_->numberOfItems(*this, s));
        Section section;
        down += top;
        for (int i = 0; i < count; ++i) {
            int line = i / perLine, column = i % perLine;
            // A lone item per line is centred in the room instead of being pinned to the leading
            // inset.
            double a = perLine == 1 ? before + (room - itemAcross) / 2
                                    : before + column * (itemAcross + spacing);
            double d = down + line * (itemDown + lineSpacing);
            // For horizontal scrolling, across and down swap places, so lines become columns.
            section.items.push_back(vertical ? Rect(a, d, itemAcross, itemDown)
                                             : Rect(d, a, itemDown, itemAcross));
        }
        // Ceiling division: for example 5 items at 2 per line give 3 lines.
        int lines = (count + perLine - 1) / perLine;
        // Line spacing goes only between lines, never after the last one.
        if (lines > 0) down += lines * itemDown + (lines - 1) * lineSpacing;
        down += bottom;
        sections_.push_back(std::move(section));
    }
    // Any tile call made while the content size changes returns at once; reloadData and setFrame
    // run tile themselves afterwards.
    tiling_ = true;
    setContentSize(vertical ? Size{bounds().width(), down} : Size{down, bounds().height()});
    tiling_ = false;
}

// An invalid path gives an empty Rect, not an error.
Rect CollectionView::frameForItem(IndexPath indexPath) {
    loadIfNeeded();
    if (!isValid(indexPath)) return {};
    return sections_[indexPath.section].items[indexPath.row];
}

// Scans every item in section and row order and returns the first frame containing the point.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) {
    loadIfNeeded();
    for (size_t s = 0; s < sections_.size(); ++s) {
        const auto& items = sections_[s].items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].contains(p)) return IndexPath{static_cast<int>(s), static_cast<int>(i)};
        }
    }
    return std::nullopt;
}

// Only visible cells are found; an off-screen item gives null even when the path is valid.
std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(IndexPath indexPath) {
    auto found = visible_.find(indexPath);
    return found == visible_.end() ? nullptr : found->second;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    std::vector<IndexPath> shown;
    for (auto& [indexPath, cell] : visible_) shown.push_back(indexPath);
    return shown;
}

// tiling_ stops calls that come back in, from the data source or from inserting subviews, from
// tiling again halfway through.
void CollectionView::tile() {
    if (!loaded_ || tiling_ || !dataSource_) return;
    tiling_ = true;
    auto keep = weak_from_this().lock();
    // With the items a running glide passes on its way.
    Rect sight = sweptBounds();
    std::set<IndexPath> wanted;
    for (size_t s = 0; s < sections_.size(); ++s) {
        const auto& items = sections_[s].items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].intersects(sight))
                wanted.insert({static_cast<int>(s), static_cast<int>(i)});
        }
    }
    // Cells that left sight go to their reuse queue, under the same cap as in reloadData.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        // The cell is copied out before erase, and erase returns the next iterator, so the loop
        // stays valid.
        it = visible_.erase(it);
        cell->removeFromSuperview();
        if (cell->reuseIdentifier().empty()) continue;
        auto& queued = queue_[cell->reuseIdentifier()];
        if (queued.size() < kMaxQueuedPerIdentifier) queued.push_back(cell);
    }
    // Only paths with no cell yet are asked for. When the data source gives null, the path stays
    // empty and is asked for again on the next tile.
    for (const IndexPath& indexPath : wanted) {
        if (visible_.count(indexPath)) continue;
        auto cell = dataSource_->cellForItem(*this, indexPath);
        if (!cell) continue;
        cell->setFrame(sections_[indexPath.section].items[indexPath.row]);
        // Reused cells come back unselected, so their state is taken from selected_ here.
        cell->setSelected(selected_.count(indexPath) > 0);
        insertSubview(cell, 0);
        visible_[indexPath] = cell;
    }
    tiling_ = false;
}

void CollectionView::selectItem(IndexPath indexPath, bool) {
    // selected_ may hold several paths; this call does not clear the others.
    if (!isValid(indexPath)) return;
    selected_.insert(indexPath);
    if (auto cell = cellForItem(indexPath)) cell->setSelected(true);
}

// No validity check, so a stale path can still be removed from the selection.
void CollectionView::deselectItem(IndexPath indexPath, bool) {
    selected_.erase(indexPath);
    if (auto cell = cellForItem(indexPath)) cell->setSelected(false);
}

void CollectionView::tapItem(IndexPath indexPath) {
    loadIfNeeded();
    if (!isValid(indexPath)) return;
    auto keep = weak_from_this().lock();
    // Iterates over a copy because deselectItem erases from selected_ during the loop. Each other
    // item is deselected and reported before the tapped one is selected, so at most one stays
    // selected. Tapping the selected item selects it and reports it again.
    for (IndexPath old : std::set<IndexPath>(selected_)) {
        if (old == indexPath) continue;
        deselectItem(old, false);
        if (delegate_) delegate_->didDeselectItem(*this, old);
    }
    selectItem(indexPath, false);
    if (delegate_) delegate_->didSelectItem(*this, indexPath);
}

void CollectionView::setFrame(Rect frame) {
    // Compared before the base class replaces the frame.
    bool resized = frame.size != this->frame().size;
    ScrollView::setFrame(frame);
    // Frames depend only on size, so a pure move or an unloaded view skips the recompute.
    if (!loaded_ || !resized) return;
    computeGeometry();
    // Kept cells move to their new frames before tile. A path no longer valid is not in tile's
    // wanted set, so tile removes its cell.
    for (auto& [indexPath, cell] : visible_) {
        if (isValid(indexPath)) cell->setFrame(sections_[indexPath.section].items[indexPath.row]);
    }
    tile();
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // The first layout pass loads the data lazily.
    loadIfNeeded();
    tile();
}

void CollectionView::didChangeContentOffset() {
    tile();
}

void CollectionView::didEndAnimatedMove() {
    tile();
}

void CollectionView::touchBegan(const Touch& touch) {
    // The item under the finger is remembered and its cell, if visible, is highlighted.
    touchItem_ = indexPathForItemAtPoint(convertFromView(touch.location, nullptr));
    if (touchItem_) {
        if (auto cell = cellForItem(*touchItem_)) cell->setHighlighted(true);
    }
}

void CollectionView::touchMoved(const Touch& touch) {
    if (!touchItem_) return;
    auto now = indexPathForItemAtPoint(convertFromView(touch.location, nullptr));
    // Moving onto another item, or off all items, drops the pending tap for good; moving back does
    // not restore it.
    if (now == touchItem_) return;
    if (auto cell = cellForItem(*touchItem_)) cell->setHighlighted(false);
    touchItem_.reset();
}

void CollectionView::touchEnded(const Touch& touch) {
    // Runs the move check first, so lifting the finger away from the first item taps nothing.
    touchMoved(touch);
    if (!touchItem_) return;
    IndexPath item = *touchItem_;
    touchItem_.reset();
    if (auto cell = cellForItem(item)) cell->setHighlighted(false);
    tapItem(item);
}

void CollectionView::touchCancelled(const Touch&) {
    if (touchItem_) {
        if (auto cell = cellForItem(*touchItem_)) cell->setHighlighted(false);
    }
    touchItem_.reset();
}

ViewDescription CollectionViewCell::describe() const {
    // Read as a row: the texts it holds.
    return {.kind = ViewKind::Row,
            .inside = ViewDescription::Inside::Parts,
            .tap = ViewDescription::Tap::Acts};
}

}  // namespace ui
