#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CoveredPaint.h"
#include "DrawContext.h"
#include "DrawnPictures.h"
#include "ImageCache.h"
#include "PangoTextEngine.h"
#include "SnapshotSurface.h"
#include "ViewPainters.h"
#include "foundation/RunLoop.h"
#include "ui/Button.h"
#include "ui/DisplayState.h"

namespace render {

namespace {

// How dark a pressed custom button is drawn.
constexpr double kPressedVeil = 0.25;

}  // namespace

// A fading view's picture from an earlier frame: its pixels, what it showed then and when.
struct Renderer::FadingPicture {
    std::weak_ptr<const ui::View> view;
    cairo_surface_t* pixels = nullptr;
    uint64_t stamp = 0;
    double drawnAt = 0;
    uint64_t usedInFrame = 0;
    FadingPicture() = default;
    FadingPicture(const FadingPicture&) = delete;
    FadingPicture& operator=(const FadingPicture&) = delete;
    ~FadingPicture() {
        if (pixels) cairo_surface_destroy(pixels);
    }
};

Renderer::Renderer(double scale, Shortcuts shortcuts)
    : scale_(scale > 0 ? scale : ui::Screen::kDefaultScale),
      shortcuts_(shortcuts),
      images_(ImageCache::shared()),
      painters_(std::make_unique<ViewPainters>()),
      drawnPictures_(shortcuts == Shortcuts::Take ? std::make_unique<DrawnPictures>() : nullptr) {}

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

std::vector<PixelRect> Renderer::drawWindow(ui::Window& window, double time, Snapshot& target,
                                            const ui::DamageRegion& damage) {
    window.layoutIfNeeded();
    // Pictures whose images went since the last frame give their pixels back now.
    images_->forgetGoneImages();
    ui::Size size = window.frame().size;
    auto parts = pixelsCovering(damage, scale_, Snapshot::pixelsFor(size.width, scale_),
                                Snapshot::pixelsFor(size.height, scale_));
    if (render(window, time, target, true, &parts)) return parts;
    if (target.isEmpty()) return {};
    return {{0, 0, target.pixelWidth(), target.pixelHeight()}};
}

std::vector<PixelRect> Renderer::pixelsCovering(const ui::DamageRegion& damage, double scale,
                                                int width, int height) {
    std::vector<PixelRect> parts;
    for (const ui::Rect& rect : damage.rects()) {
        int left = std::max(0, static_cast<int>(std::floor(rect.x() * scale)));
        int top = std::max(0, static_cast<int>(std::floor(rect.y() * scale)));
        int right = std::min(width, static_cast<int>(std::ceil(rect.maxX() * scale)));
        int bottom = std::min(height, static_cast<int>(std::ceil(rect.maxY() * scale)));
        if (right > left && bottom > top) parts.push_back({left, top, right - left, bottom - top});
    }
    return parts;
}

bool Renderer::render(ui::View& view, double time, Snapshot& target, bool opaque,
                      const std::vector<PixelRect>* parts) {
    view.layoutIfNeeded();
    ui::Size size = view.frame().size;
    bool kept = true;
    if (target.isEmpty() || target.scale() != scale_ ||
        target.pixelWidth() != Snapshot::pixelsFor(size.width, scale_) ||
        target.pixelHeight() != Snapshot::pixelsFor(size.height, scale_)) {
        target = Snapshot(size, scale_);
        kept = false;
    }
    if (target.isEmpty()) return false;
    if (kept && parts && parts->empty()) return true;
    cairo_surface_t* surface = target.surface_->surface;
    cairo_t* cr = cairo_create(surface);
    if (kept && parts) {
        // Whole pixels, so what is drawn inside equals the whole picture's pixels there.
        for (const PixelRect& part : *parts) {
            cairo_rectangle(cr, part.x, part.y, part.width, part.height);
        }
        cairo_clip(cr);
    }
    cairo_scale(cr, scale_, scale_);
    // A view that covers all that is drawn with opaque paint hides what lies under it, the
    // black of the screen too.
    std::vector<const ui::View*> covered;
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    if (shortcuts_ == Shortcuts::Take && view.presentationAlpha(time) >= 1 && !view.isHidden()) {
        ui::Rect whole(0, 0, size.width, size.height);
        findCovering(view, {0, 0}, whole, ui::Rect(x1, y1, x2 - x1, y2 - y1), time, covered);
    }
    if (covered.empty()) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        if (opaque) {
            cairo_set_source_rgb(cr, 0, 0, 0);
        } else {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        }
        cairo_paint(cr);
        cairo_restore(cr);
    }
    ++frame_;
    DrawContext context{
        cr, time, scale_, PangoTextEngine::shared(), *images_, drawnPictures_.get(), frame_};
    drawTree(context, view, 1, true, covered, 0);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    forgetUnusedPictures();
    if (drawnPictures_) drawnPictures_->endFrame(frame_);
    return kept;
}

void Renderer::drawTree(const DrawContext& context, const ui::View& view, double opacity, bool root,
                        const std::vector<const ui::View*>& coveredAbove, size_t depth) {
    if (view.isHidden()) return;
    // A fading view drawn into its own picture is drawn at full strength; the fade comes when
    // the picture is blended.
    double alpha = &view == drawingPictureOf_ ? 1 : view.presentationAlpha(context.time);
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

    double spread = shadowSpread(view);
    // On the way down to a view that covers all of this one that is drawn: its own paint and
    // the subviews before the next on the way are hidden under that one. A view off that way
    // looks for such a view of its own among what it holds.
    const std::vector<const ui::View*>* covered = &coveredAbove;
    std::vector<const ui::View*> coveredHere;
    if (depth >= coveredAbove.size() || coveredAbove[depth] != &view) {
        depth = 0;
        covered = &coveredHere;
        ui::Rect area = box.intersection(clipExtents(cr));
        if (shortcuts_ == Shortcuts::Take && !fadesAsOne && !drawnDarkened(view) &&
            !area.isEmpty() && !view.subviews().empty()) {
            // Every pixel the view touches must be covered whole, by a clip that lets each
            // be painted wholly or not at all: where a pixel is covered in part, what lies
            // below shows through in part.
            ui::Rect pixels = wholePixelsAround(cr, area);
            findCovering(view, box.origin, box, pixels, context.time, coveredHere);
            if (!coveredHere.empty() && !clipOnWholePixels(cr, pixels)) coveredHere.clear();
        }
    }
    bool under = depth + 1 < covered->size();
    bool shown = !under && meetsClip(cr, outset(box, spread));
    // What covers the view covers its bounds, not the shadow it casts beyond them.
    if (under && meetsClip(cr, outset(box, spread))) drawShadow(context, view, box, opacity);
    double radius = view.cornerRadius();
    // A pressed custom button: all it draws, then a veil in the shape of what it drew.
    bool darken = shown && drawnDarkened(view);
    if (fadesAsOne && shown && !darken && shortcuts_ == Shortcuts::Take &&
        drawFadingFromPicture(context, view, box, groupOpacity)) {
        cairo_restore(cr);
        return;
    }
    bool grouped = fadesAsOne || darken;
    // A group is a picture the size of all that is drawn: one that could paint nothing there
    // is not made.
    if (grouped && !shown && !meetsClip(cr, paintedExtent(view, context.time))) {
        cairo_restore(cr);
        return;
    }
    if (grouped) cairo_push_group(cr);
    bool clips = view.clipsToBounds();
    if (shown) {
        drawShadow(context, view, box, opacity);
        ui::Color background = view.presentationBackgroundColor(context.time);
        if (!background.isClear() &&
            !(shortcuts_ == Shortcuts::Take && !grouped && opacity >= 1 &&
              subviewsCover(cr, view, box, clipExtents(cr).intersection(box), context.time))) {
            context.fillRect(box, background, opacity, radius);
        }
        // A clipping view clips its own content too (a picture filling it past its edges), not
        // only its subviews.
        if (clips) {
            context.addRoundedRect(box, radius);
            cairo_clip(cr);
        }
        drawContent(context, view, opacity);
    }
    if (under && clips) {
        context.addRoundedRect(box, radius);
        cairo_clip(cr);
    }
    if (under || !clips || shown) {
        const auto& subviews = view.subviews();
        auto first = subviews.begin();
        if (under) {
            first = std::find_if(subviews.begin(), subviews.end(), [&](const auto& sub) {
                return sub.get() == (*covered)[depth + 1];
            });
        }
        for (auto it = first; it != subviews.end(); ++it) {
            if (under && it == first) {
                drawTree(context, **it, opacity, false, *covered, depth + 1);
            } else {
                drawTree(context, **it, opacity, false);
            }
        }
        drawOverSubviews(context, view, opacity);
        double border = view.borderWidth();
        if ((shown || under) && border > 0 && !view.borderColor().isClear()) {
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

namespace {

// Whether a view in motion lies inside `view` (not `view` itself) and moved after `since`.
bool movedInside(const ui::View& view, double since) {
    for (const auto& motion : ui::DisplayState::motions(-ui::DisplayState::kForever)) {
        if (motion.end <= since) continue;
        auto moving = motion.view.lock();
        if (moving && moving.get() != &view && moving->isDescendantOf(view)) return true;
    }
    return false;
}

}  // namespace

bool Renderer::drawFadingFromPicture(const DrawContext& context, const ui::View& view, ui::Rect box,
                                     double alpha) {
    cairo_t* cr = context.cr;
    // Only a view that draws within its bounds, on whole pixels and unturned, so that the
    // picture blended is pixel for pixel what drawing it as a group gives.
    // What it draws past its bounds may be left out where the clip leaves it out anyway
    // (a stack whose screens wait beside the window).
    ui::Rect extent = view.drawnExtent();
    if ((extent.x() < 0 || extent.y() < 0 || extent.maxX() > box.width() ||
         extent.maxY() > box.height()) &&
        !box.containsRect(clipExtents(cr))) {
        return false;
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    double x = box.x(), y = box.y();
    cairo_user_to_device(cr, &x, &y);
    if (matrix.xx != scale_ || matrix.yy != scale_ || matrix.xy != 0 || matrix.yx != 0 ||
        x != std::round(x) || y != std::round(y)) {
        return false;
    }
    // Under a rounded clip (an ancestor's corners) a group is cut by the clip twice, once
    // drawn and once blended, a picture only once: their edges would differ.
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    bool squareClip = clip->status == CAIRO_STATUS_SUCCESS;
    cairo_rectangle_list_destroy(clip);
    if (!squareClip) return false;
    int width = Snapshot::pixelsFor(box.width(), scale_);
    int height = Snapshot::pixelsFor(box.height(), scale_);
    if (width <= 0 || height <= 0) return false;

    auto& kept = fading_[&view];
    bool stillRight =
        kept && kept->view.lock().get() == &view && kept->stamp == view.changeStamp() &&
        cairo_image_surface_get_width(kept->pixels) == width &&
        cairo_image_surface_get_height(kept->pixels) == height && !movedInside(view, kept->drawnAt);
    if (!stillRight) {
        kept = std::make_unique<FadingPicture>();
        kept->view = view.weak_from_this();
        kept->pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* own = cairo_create(kept->pixels);
        cairo_scale(own, scale_, scale_);
        DrawContext inside{own,          context.time,   scale_,
                           context.text, context.images, context.drawnPictures,
                           context.frame};
        const ui::View* outer = std::exchange(drawingPictureOf_, &view);
        drawTree(inside, view, 1, true);
        drawingPictureOf_ = outer;
        cairo_destroy(own);
        cairo_surface_flush(kept->pixels);
        kept->stamp = view.changeStamp();
        kept->drawnAt = context.time;
    }
    kept->usedInFrame = frame_;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, kept->pixels, x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

void Renderer::forgetKeptPictures() {
    fading_.clear();
    if (drawnPictures_) drawnPictures_->clear();
}

void Renderer::forgetUnusedPictures() {
    std::erase_if(fading_, [this](const auto& entry) {
        return !entry.second || entry.second->usedInFrame != frame_ || entry.second->view.expired();
    });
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
    const ViewPainter* painter = painters_->find(view);
    if (painter && painter->content) painter->content(context, view, opacity);
}

void Renderer::drawOverSubviews(const DrawContext& context, const ui::View& view, double opacity) {
    const ViewPainter* painter = painters_->find(view);
    if (painter && painter->overSubviews) painter->overSubviews(context, view, opacity);
}

}  // namespace render
