#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Font.h"
#include "ui/PickerViewDataSource.h"
#include "ui/View.h"

namespace ui {

class PanGestureRecognizer;

// A row of wheels (components), each showing its rows with the selected one centred.
//
// Counts come from the data source, titles from the delegate: the counts are read on the first
// query or layout and again on each reload; titles are asked when shown. A person turns a wheel
// by dragging it up or down (it settles on the row nearest to where it stops, a flick carrying
// it a little further) or by tapping a row above or below the centre; either way the delegate
// hears didSelectRow when the row changed. selectRow from code tells no one. The wheel's motion
// runs on the run loop's clock for the renderer; the selected row changes at once.
class PickerView : public View {
public:
    static constexpr double kRowHeight = 36;
    static constexpr double kSettleDuration = 0.2;

    PickerView() = default;
    explicit PickerView(Rect frame) : View(frame) {}
    ~PickerView() override;
    std::string typeName() const override { return "PickerView"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    PickerViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(PickerViewDataSource* dataSource);
    PickerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(PickerViewDelegate* delegate);

    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows);
    const Font& font() const { return font_; }

    int numberOfComponents() const;
    int numberOfRows(int component) const;
    // The delegate's title ("" without a delegate or for a row that is not there).
    std::string titleForRow(int row, int component) const;
    // -1 for a wheel without rows or a component that is not there.
    int selectedRow(int component) const;
    // Clamped to the wheel's rows; ignored for a component that is not there.
    void selectRow(int row, int component, bool animated);
    // Reads the counts again; selections stay where they were, within the new rows.
    void reloadAllComponents();
    void reloadComponent(int component);

    // As a person would: turns the wheel to `row` and tells the delegate when the row changed.
    // Answers false (and does nothing) for a row or component that is not there.
    bool chooseRow(int row, int component);

    // For the renderer: each wheel's column, and where the wheel stands at `time` in rows
    // (fractional while it turns; the selected row when still).
    Rect rectForComponent(int component) const;
    double wheelPosition(int component, double time) const;
    // The band the selected rows sit in.
    Rect selectionBand() const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::shared_ptr<View> hitTest(Point p) override;
    void didMoveToSuperview() override;
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
        // A turn in progress, for the renderer.
        double from = 0, to = 0, start = 0, duration = 0;
        bool dragging = false;
        double dragPosition = 0;
    };

    static void keepWithinRows(Wheel& wheel);
    void loadIfNeeded() const;
    void load() const;
    void installPan();
    void handlePan(PanGestureRecognizer& pan);
    int componentAt(Point local) const;
    void turnTo(int component, int row, double fromPosition, bool animated);
    void settleByPerson(int component, int row, double fromPosition);

    WeakDelegate<PickerViewDataSource> dataSource_;
    WeakDelegate<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    Font font_ = Font::system(21);
    mutable bool loaded_ = false;
    mutable std::vector<Wheel> wheels_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    int panComponent_ = -1;
    double panStart_ = 0;
    int touchComponent_ = -1;
};

using PickerViewPtr = std::shared_ptr<PickerView>;

}  // namespace ui
