#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace ui {

// Default: one text (and an image) on the left. Value1: text left, detail right in grey.
// Value2: a short blue caption right-aligned, detail after it. Subtitle: text with a smaller
// grey detail below.
enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark
};
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

// A row of a table. Screens put their own views into `contentView`; the standard labels and
// image view are there too, laid out by the style (the detail label exists in every style but
// Default). A cell with a reuse identifier goes back to its table's queue when its row scrolls
// out and is handed out again by dequeueReusableCell, after prepareForReuse.
class TableViewCell : public View {
public:
    static constexpr double kMargin = 15;
    static constexpr double kDefaultHeight = 44;
    static constexpr double kAccessoryWidth = 33;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = "");
    std::string typeName() const override { return "TableViewCell"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    const std::shared_ptr<View>& contentView();
    const std::shared_ptr<Label>& textLabel();
    // Null for the Default style.
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A view of its own on the right, in place of the accessory type's mark.
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    // The colour of the accessory's check mark; none takes the system's blue.
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) {
        tintColor_ = color;
        setNeedsDisplay();
    }
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) {
        selectionStyle_ = style;
        updateSelectionDisplay();
    }

    // Behind the content; the selected one shows while the cell is selected or highlighted.
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // Whether it shows the selection look now: selected or pressed, and a selection style
    // other than none. The selected background view is that look; without one the renderer
    // draws the standard grey.
    bool showsSelection() const;

    // Before the cell is handed out again: clears selection and highlight. Subclasses reset what
    // they show, calling this too.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    std::shared_ptr<View> hitTest(Point p) override;

private:
    friend class TableView;
    // The parts join the tree once the cell is owned by a shared pointer.
    void attachParts();
    void updateSelectionDisplay();
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    // How far the content stands to the left of its place: the width of an open delete button.
    void setEditingShift(double shift);

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    std::optional<Color> tintColor_;
    bool selected_ = false;
    bool highlighted_ = false;
    double editingShift_ = 0;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

}  // namespace ui
