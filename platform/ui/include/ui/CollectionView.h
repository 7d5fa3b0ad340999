#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/IndexPath.h"
#include "ui/ScrollView.h"

namespace ui {

class CollectionView;

enum class CollectionScrollDirection { Vertical, Horizontal };

// A flow layout: items of one size in lines across the view (rows when scrolling vertically),
// each section framed by its insets. A line holds as many items as fit with at least the
// minimum spacing between them, and the room left over is shared out between them, so a full
// line reaches from inset to inset; a line holding one item centres it. Later lines of a section
// keep the spacing of a full line. Lines are the minimum line spacing apart.
struct CollectionViewFlowLayout {
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset{};
    CollectionScrollDirection scrollDirection = CollectionScrollDirection::Vertical;
};

// One item of a collection. Screens put their views into `contentView`. A cell with a reuse
// identifier goes back to its collection's queue when its item scrolls out.
class CollectionViewCell : public View {
public:
    explicit CollectionViewCell(Rect frame = {}) : View(frame) {}
    std::string typeName() const override { return "CollectionViewCell"; }
    ViewDescription describe() const override;

    const std::shared_ptr<View>& contentView();
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // Before the cell is handed out again: not selected, not highlighted.
    virtual void prepareForReuse();
    void layoutSubviews() override;

private:
    friend class CollectionView;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

class CollectionViewDataSource : public virtual Delegate {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    // Normally a cell from CollectionView::dequeueReusableCell.
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, IndexPath) = 0;
};

// IndexPath's `row` is the item's position in its section. All optional.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // A section's insets in place of the layout's.
    virtual std::optional<EdgeInsets> insetForSection(CollectionView&, int /*section*/) {
        return std::nullopt;
    }
    virtual void didSelectItem(CollectionView&, IndexPath) {}
    virtual void didDeselectItem(CollectionView&, IndexPath) {}
};

// A scrolling grid of items laid out by a flow layout. Like the table it asks the data source
// for counts on reload and for cells only of the items in sight, reusing cells per identifier.
// A tap on an item selects it (didSelectItem); a drag selects nothing.
class CollectionView : public ScrollView {
public:
    explicit CollectionView(Rect frame = {}, CollectionViewFlowLayout layout = {});
    std::string typeName() const override { return "CollectionView"; }

    const CollectionViewFlowLayout& layout() const { return layout_; }
    void setLayout(CollectionViewFlowLayout layout);

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    CollectionViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(CollectionViewDataSource* dataSource);
    // Also the scroll view's delegate.
    void setDelegate(CollectionViewDelegate* delegate);

    void registerCell(const std::string& identifier,
                      std::function<std::shared_ptr<CollectionViewCell>()> factory);
    // A queued cell of that identifier (after prepareForReuse), else a new one from its factory,
    // else null.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier);

    void reloadData();
    int numberOfItems(int section);
    // Where an item lies in the content (empty for an item that is not there).
    Rect frameForItem(IndexPath indexPath);
    std::optional<IndexPath> indexPathForItemAtPoint(Point contentPoint);
    std::shared_ptr<CollectionViewCell> cellForItem(IndexPath indexPath);
    std::vector<IndexPath> indexPathsForVisibleItems();

    // By code: no delegate call.
    void selectItem(IndexPath indexPath, bool animated);
    void deselectItem(IndexPath indexPath, bool animated);
    // A tap on an item, as a finger makes it: it is selected and the delegate hears of it.
    void tapItem(IndexPath indexPath);

    void setFrame(Rect frame) override;
    void layoutSubviews() override;
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    void didChangeContentOffset() override;
    void didEndAnimatedMove() override;

private:
    struct Section {
        std::vector<Rect> items;
    };
    void loadIfNeeded();
    void computeGeometry();
    void tile();
    bool isValid(IndexPath indexPath) const;

    CollectionViewFlowLayout layout_;
    WeakDelegate<CollectionViewDataSource> dataSource_;
    WeakDelegate<CollectionViewDelegate> delegate_;
    bool loaded_ = false;
    bool tiling_ = false;
    std::vector<Section> sections_;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> queue_;
    std::map<std::string, std::function<std::shared_ptr<CollectionViewCell>()>> factories_;
    std::set<IndexPath> selected_;
    std::optional<IndexPath> touchItem_;
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

}  // namespace ui
