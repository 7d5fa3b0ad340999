#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "DrawContext.h"
#include "ImageCache.h"
#include "PangoTextEngine.h"
#include "SnapshotSurface.h"
#include "ViewPainters.h"
#include "foundation/RunLoop.h"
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

bool meetsClip(cairo_t* cr, ui::Rect rect) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return rect.x() < x2 && rect.maxX() > x1 && rect.y() < y2 && rect.maxY() > y1;
}

ui::Rect outset(ui::Rect rect, double by) {
    return rect.insetBy(-by, -by);
}

// How dark a pressed custom button is drawn.
constexpr double kPressedVeil = 0.25;

bool drawnDarkened(const ui::View& view) {
    const auto* button = dynamic_cast<const ui::Button*>(&view);
    return button && button->drawsDarkenedHighlight();
}

}  // namespace

Renderer::Renderer(double scale)
    : scale_(scale > 0 ? scale : ui::Screen::kDefaultScale),
      images_(std::make_unique<ImageCache>()) {}

Renderer::~Renderer() = default;

Snapshot Renderer::draw(ui::View& view) {
    return draw(view, foundation::RunLoop::main().now());
}

Snapshot Renderer::draw(ui::View& view, double time) {
    Snapshot snapshot;
    draw(view, time, snapshot);
    return snapshot;
}

void Renderer::draw(ui::View& view, double time, Snapshot& target) {
    render(view, time, target, false);
}

Snapshot Renderer::drawWindow(ui::Window& window) {
    return drawWindow(window, foundation::RunLoop::main().now());
}

Snapshot Renderer::drawWindow(ui::Window& window, double time) {
    Snapshot snapshot;
    drawWindow(window, time, snapshot);
    return snapshot;
}

void Renderer::drawWindow(ui::Window& window, double time, Snapshot& target) {
    // The bar, the side panel, the overlays and the alert are all views in the window's tree,
    // in the order they cover each other.
    render(window, time, target, true);
}

void Renderer::render(ui::View& view, double time, Snapshot& target, bool opaque) {
    view.layoutIfNeeded();
    ui::Size size = view.frame().size;
    if (target.isEmpty() || target.scale() != scale_ ||
        target.pixelWidth() != Snapshot::pixelsFor(size.width, scale_) ||
        target.pixelHeight() != Snapshot::pixelsFor(size.height, scale_)) {
        target = Snapshot(size, scale_);
    }
    if (target.isEmpty()) return;
    cairo_surface_t* surface = target.surface_->surface;
    cairo_t* cr = cairo_create(surface);
    if (opaque) {
        cairo_set_source_rgb(cr, 0, 0, 0);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    }
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_scale(cr, scale_, scale_);
    DrawContext context{cr, time, scale_, PangoTextEngine::shared(), *images_};
    drawTree(context, view, 1, true);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void Renderer::drawTree(const DrawContext& context, const ui::View& view, double opacity,
                        bool root) {
    if (view.isHidden()) return;
    double alpha = view.presentationAlpha(context.time);
    if (alpha < 0.01) return;
    // A translucent view with subviews fades as one picture, as the phone composites it: its
    // own parts do not show through one another (a stack fading in over another).
    bool fadesAsOne = alpha < 1 && !view.subviews().empty();
    double groupOpacity = opacity * alpha;
    opacity = fadesAsOne ? 1 : groupOpacity;
    ui::Rect frame = view.presentationFrame(context.time);
    ui::Point origin = view.presentationBounds(context.time).origin;
    ui::Rect box(origin.x, origin.y, frame.width(), frame.height());
    cairo_t* cr = context.cr;
    cairo_save(cr);
    // The subtree's root sits at the picture's top left; every view draws in its bounds.
    cairo_translate(cr, (root ? 0 : frame.x()) - origin.x, (root ? 0 : frame.y()) - origin.y);

    const ui::Shadow& shadow = view.shadow();
    double spread = shadow.opacity > 0 ? shadow.radius + std::max(std::abs(shadow.offset.width),
                                                                  std::abs(shadow.offset.height))
                                       : 0;
    bool shown = meetsClip(cr, outset(box, spread));
    double radius = view.cornerRadius();
    // A pressed custom button: all it draws, then a veil in the shape of what it drew.
    bool darken = shown && drawnDarkened(view);
    bool grouped = fadesAsOne || darken;
    if (grouped) cairo_push_group(cr);
    bool clips = view.clipsToBounds();
    if (shown) {
        drawShadow(context, view, box, opacity);
        context.fillRect(box, view.presentationBackgroundColor(context.time), opacity, radius);
        // A clipping view clips its own content too (a picture filling it past its edges), not
        // only its subviews.
        if (clips) {
            context.addRoundedRect(box, radius);
            cairo_clip(cr);
        }
        drawContent(context, view, opacity);
    }
    if (!clips || shown) {
        for (const auto& sub : view.subviews()) drawTree(context, *sub, opacity, false);
        drawOverSubviews(context, view, opacity);
        double border = view.borderWidth();
        if (shown && border > 0 && !view.borderColor().isClear()) {
            // The border lies inside the bounds, over the subviews.
            context.setColor(view.borderColor(), opacity);
            context.addRoundedRect(box.insetBy(border / 2, border / 2),
                                   std::max(0.0, radius - border / 2));
            cairo_set_line_width(cr, border);
            cairo_stroke(cr);
        }
    }
    if (grouped) {
        double whole = fadesAsOne ? groupOpacity : 1;
        cairo_pattern_t* drawn = cairo_pop_group(cr);
        cairo_set_source(cr, drawn);
        cairo_paint_with_alpha(cr, whole);
        if (darken) {
            cairo_set_source_rgba(cr, 0, 0, 0, kPressedVeil * whole);
            cairo_mask(cr, drawn);
        }
        cairo_pattern_destroy(drawn);
    }
    cairo_restore(cr);
}

void Renderer::drawShadow(const DrawContext& context, const ui::View& view, ui::Rect box,
                          double opacity) {
    const ui::Shadow& shadow = view.shadow();
    if (shadow.opacity <= 0 || shadow.color.isClear()) return;
    // Without a path the shadow follows the view's shape (its background), so a clear view
    // casts none; a path casts it whatever the view holds.
    ui::Rect shape = box;
    if (shadow.path) {
        shape = shadow.path->offsetBy(box.x(), box.y());
    } else if (view.presentationBackgroundColor(context.time).isClear()) {
        return;
    }
    ui::Rect cast = shape.offsetBy(shadow.offset.width, shadow.offset.height);
    // The blur is approximated by a few outlines growing through the radius, fading outwards.
    int layers = shadow.radius > 0 ? 4 : 1;
    double each = shadow.opacity * opacity / layers;
    for (int i = 0; i < layers; ++i) {
        double grow = layers == 1 ? 0 : shadow.radius * (double(i) / (layers - 1) - 0.5);
        ui::Rect rect = outset(cast, grow);
        context.fillRect(rect, shadow.color, each, std::max(0.0, view.cornerRadius() + grow));
    }
}

void Renderer::drawContent(const DrawContext& context, const ui::View& view, double opacity) {
    if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
        drawLabel(context, *label, opacity);
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&view)) {
        drawButton(context, *button, opacity);
    } else if (const auto* image = dynamic_cast<const ui::ImageView*>(&view)) {
        drawImageView(context, *image, opacity);
    } else if (const auto* field = dynamic_cast<const ui::TextField*>(&view)) {
        drawTextField(context, *field, opacity);
    } else if (const auto* text = dynamic_cast<const ui::TextView*>(&view)) {
        drawTextView(context, *text, opacity);
    } else if (const auto* dots = dynamic_cast<const ui::PageControl*>(&view)) {
        drawPageControl(context, *dots, opacity);
    } else if (const auto* toggle = dynamic_cast<const ui::Switch*>(&view)) {
        drawSwitch(context, *toggle, opacity);
    } else if (const auto* wheels = dynamic_cast<const ui::PickerView*>(&view)) {
        drawPickerView(context, *wheels, opacity);
    } else if (const auto* cell = dynamic_cast<const ui::TableViewCell*>(&view)) {
        drawCellSelection(context, *cell, opacity);
    } else if (const auto* map = dynamic_cast<const ui::MapView*>(&view)) {
        drawMapView(context, *map, opacity);
    } else if (const auto* mark = dynamic_cast<const ui::AnnotationView*>(&view)) {
        drawAnnotationView(context, *mark, opacity);
    } else if (isActivityIndicator(view)) {
        drawActivityIndicator(context, view, opacity);
    }
}

void Renderer::drawOverSubviews(const DrawContext& context, const ui::View& view, double opacity) {
    if (const auto* table = dynamic_cast<const ui::TableView*>(&view)) {
        drawTableSeparators(context, *table, opacity);
    } else if (const auto* cell = dynamic_cast<const ui::TableViewCell*>(&view)) {
        drawCellAccessory(context, *cell, opacity);
    } else if (const auto* bar = dynamic_cast<const ui::NavigationBar*>(&view)) {
        drawNavigationBarEdge(context, *bar, opacity);
    }
}

}  // namespace render
