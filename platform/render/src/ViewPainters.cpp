#include "ViewPainters.h"

#include <typeinfo>

#include "ui/ActivityIndicatorView.h"
#include "ui/AnnotationView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/NavigationBar.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace render {

namespace {

template <class V>
bool isKind(const ui::View& view) {
    return dynamic_cast<const V*>(&view) != nullptr;
}

// A painter of V's as one of any view (only ever handed a V).
template <class V, void (*Draw)(const DrawContext&, const V&, double)>
void paint(const DrawContext& context, const ui::View& view, double opacity) {
    Draw(context, static_cast<const V&>(view), opacity);
}

// One row per kind of view. A view draws as the first row it is of, so a kind comes before
// the kinds it derives from (the pin before the mark).
const ViewPainter kPainters[] = {
    {isKind<ui::Label>, paint<ui::Label, drawLabel>},
    {isKind<ui::Button>, paint<ui::Button, drawButton>},
    {isKind<ui::ImageView>, paint<ui::ImageView, drawImageView>},
    {isKind<ui::TextField>, paint<ui::TextField, drawTextField>},
    {isKind<ui::TextView>, paint<ui::TextView, drawTextView>},
    {isKind<ui::PageControl>, paint<ui::PageControl, drawPageControl>},
    {isKind<ui::Switch>, paint<ui::Switch, drawSwitch>},
    {isKind<ui::PickerView>, paint<ui::PickerView, drawPickerView>},
    {isKind<ui::TableViewCell>, paint<ui::TableViewCell, drawCellSelection>,
     paint<ui::TableViewCell, drawCellAccessory>},
    {isKind<ui::MapView>, paint<ui::MapView, drawMapView>},
    {isKind<ui::PinAnnotationView>, paint<ui::PinAnnotationView, drawPinAnnotationView>},
    {isKind<ui::UserLocationView>, paint<ui::UserLocationView, drawUserLocationView>},
    {isKind<ui::ActivityIndicatorView>,
     paint<ui::ActivityIndicatorView, drawActivityIndicatorView>},
    {isKind<ui::TableView>, nullptr, paint<ui::TableView, drawTableSeparators>},
    {isKind<ui::NavigationBar>, nullptr, paint<ui::NavigationBar, drawNavigationBarEdge>},
};

}  // namespace

const ViewPainter* ViewPainters::find(const ui::View& view) {
    std::type_index type(typeid(view));
    auto known = byType_.find(type);
    if (known != byType_.end()) return known->second;
    const ViewPainter* found = nullptr;
    for (const ViewPainter& painter : kPainters) {
        if (painter.isKind(view)) {
            found = &painter;
            break;
        }
    }
    byType_.emplace(type, found);
    return found;
}

}  // namespace render
