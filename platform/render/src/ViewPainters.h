#pragma once

#include <typeindex>
#include <unordered_map>

#include "DrawContext.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class MapView;
class NavigationBar;
class PageControl;
class PickerView;
class PinAnnotationView;
class Switch;
class TableView;
class TableViewCell;
class TextField;
class TextView;
class UserLocationView;
class View;
}  // namespace ui

namespace render {

// What a kind of view draws of its own, in its bounds' coordinates: its content after the
// background and below the subviews, and what it draws over its subviews (still within a
// clipping view's bounds). Each kind's painters live in a file named after it (DrawLabel.cpp);
// the one table of kinds is in ViewPainters.cpp.
struct ViewPainter {
    using Paint = void (*)(const DrawContext& context, const ui::View& view, double opacity);
    // Whether a view is of this kind or of a class derived from it.
    bool (*isKind)(const ui::View& view) = nullptr;
    Paint content = nullptr;
    Paint overSubviews = nullptr;
};

// Finds a view's painter in the table by the view's type. A class the table does not name
// draws as the first kind in the table it derives from (a date picker's wheels as a picker,
// an app's button as a button); the answer is kept for each type. A plain view has none.
class ViewPainters {
public:
    const ViewPainter* find(const ui::View& view);

private:
    std::unordered_map<std::type_index, const ViewPainter*> byType_;
};

void drawLabel(const DrawContext& context, const ui::Label& label, double opacity);
void drawButton(const DrawContext& context, const ui::Button& button, double opacity);
void drawImageView(const DrawContext& context, const ui::ImageView& view, double opacity);
void drawTextField(const DrawContext& context, const ui::TextField& field, double opacity);
// The wrapped lines from the top, the caret after the last character while editing.
void drawTextView(const DrawContext& context, const ui::TextView& view, double opacity);
void drawPageControl(const DrawContext& context, const ui::PageControl& control, double opacity);
void drawSwitch(const DrawContext& context, const ui::Switch& control, double opacity);
// The wheels' rows around the selection band (a date picker's wheels are a picker too).
void drawPickerView(const DrawContext& context, const ui::PickerView& picker, double opacity);
// The grey of a selected or pressed row, behind its content, unless the cell has a selected
// background view of its own or selects without a look.
void drawCellSelection(const DrawContext& context, const ui::TableViewCell& cell, double opacity);
// Over the subviews: the accessory type's mark, unless the cell has a view of its own there.
void drawCellAccessory(const DrawContext& context, const ui::TableViewCell& cell, double opacity);
// Over the subviews: separators under the rows, in the table's content coordinates.
void drawTableSeparators(const DrawContext& context, const ui::TableView& table, double opacity);
// Over the subviews: the hairline along the bar's lower edge.
void drawNavigationBarEdge(const DrawContext& context, const ui::NavigationBar& bar,
                           double opacity);
// A map's ground: a plain grid of degree lines that moves with its region.
void drawMapView(const DrawContext& context, const ui::MapView& map, double opacity);
// Marks on a map: a pin on its needle, the device's blue dot.
void drawPinAnnotationView(const DrawContext& context, const ui::PinAnnotationView& pin,
                           double opacity);
void drawUserLocationView(const DrawContext& context, const ui::UserLocationView& view,
                          double opacity);
// The spinner of the progress overlay and of a list's pull control.
void drawActivityIndicatorView(const DrawContext& context, const ui::ActivityIndicatorView& view,
                               double opacity);

}  // namespace render
