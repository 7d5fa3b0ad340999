#pragma once

#include "DrawContext.h"

namespace ui {
class AnnotationView;
class Button;
class MapView;
class ImageView;
class Label;
class NavigationBar;
class PageControl;
class PickerView;
class Switch;
class TableView;
class TableViewCell;
class TextField;
class TextView;
class View;
}  // namespace ui

namespace render {

// What each kind of view draws of its own, in its bounds' coordinates. The renderer picks one
// by the view's type. Content comes after the background and below the subviews.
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
// A map's ground: a plain grid of degree lines that moves with its region.
void drawMapView(const DrawContext& context, const ui::MapView& map, double opacity);
// A mark on a map: a pin on its needle, the device's blue dot, or the view's own picture.
bool drawAnnotationView(const DrawContext& context, const ui::AnnotationView& view, double opacity);
// The progress overlay's spinner.
bool isActivityIndicator(const ui::View& view);
void drawActivityIndicator(const DrawContext& context, const ui::View& view, double opacity);

// Drawn over the subviews (still within a clipping view's bounds).
// Separators under the rows, in the table's content coordinates.
void drawTableSeparators(const DrawContext& context, const ui::TableView& table, double opacity);
// The accessory type's mark, unless the cell has a view of its own there.
void drawCellAccessory(const DrawContext& context, const ui::TableViewCell& cell, double opacity);
// The hairline along the bar's lower edge.
void drawNavigationBarEdge(const DrawContext& context, const ui::NavigationBar& bar,
                           double opacity);

}  // namespace render
