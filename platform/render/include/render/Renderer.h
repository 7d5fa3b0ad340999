#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/Snapshot.h"
#include "ui/DamageRegion.h"
#include "ui/Screen.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace render {

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class DrawnPictures;
class ImageCache;
class ViewPainters;
struct DrawContext;

// Draws view trees as the phone would show them, with cairo and Pango.
//
// Each view draws its shadow, background, own content (text, pictures, the marks of controls),
// then its subviews in order, then its border. Hidden views and views with alpha below 0.01 are
// passed over; a translucent view is drawn whole and then faded as one picture (its subviews
// do not show its background through them); a clipping view clips its subviews to its
// (rounded) bounds; the bounds origin scrolls the subviews. Frames, alpha, background colours
// and bounds are drawn at their presentation value for the time given (the run loop's clock
// by default), so an animation is drawn part way. Drawing first lays out what needs it (the
// view's layoutIfNeeded, the same pass touches and the driver go through), so a screen is right
// on its first frame; beyond that it changes nothing. Texts are drawn in the lines the
// current text measurer breaks them into, so install the PangoTextMeasurer to draw what a
// person sees. Decoded pictures are kept between frames, in one cache all renderers share.
// Main thread only.
class Renderer {
public:
    // Whether the renderer takes its shortcuts (the default) or draws everything the long way,
    // which changes no pixel (tests draw both ways to show it). The shortcuts: paint that a
    // later, opaque, square view covers whole is left out; a view fading as one picture whose
    // contents have not changed since the frame before is not drawn again, the picture kept
    // from that frame is blended anew; an opaque picture drawn again where and as it was
    // drawn in the frame before is copied from that frame rather than scaled anew.
    enum class Shortcuts { Take, None };

    explicit Renderer(double scale = ui::Screen::kDefaultScale,
                      Shortcuts shortcuts = Shortcuts::Take);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    double scale() const { return scale_; }

    // `view` and its subviews on a transparent picture the size of its frame, its top left at
    // the picture's top left.
    Snapshot draw(ui::View& view);
    Snapshot draw(ui::View& view, double time);
    // The same into `target`, whose pixels are reused when their size fits (a window drawing
    // frame after frame allocates nothing).
    void draw(ui::View& view, double time, Snapshot& target);

    // The window as the screen shows it: an opaque black screen, the root controller's view
    // (with its navigation bar and side panel), the progress overlays and the alert on top.
    Snapshot drawWindow(ui::Window& window);
    Snapshot drawWindow(ui::Window& window, double time);
    void drawWindow(ui::Window& window, double time, Snapshot& target);
    // Only the parts of the window in `damage` (window points, widened to whole pixels) over
    // what `target` holds from an earlier frame; the rest of its pixels stay. A target of
    // another size is drawn whole. Answers the pixels drawn. Inside them the pixels are those
    // the whole window would have.
    std::vector<PixelRect> drawWindow(ui::Window& window, double time, Snapshot& target,
                                      const ui::DamageRegion& damage);
    // Lets go of the pixels kept from earlier frames for the shortcuts (fading views' pictures,
    // pictures drawn again); a window going still gives them back. The next frames keep anew.
    void forgetKeptPictures();

    // The whole pixels of a `width` x `height` picture at `scale` that cover `damage`.
    static std::vector<PixelRect> pixelsCovering(const ui::DamageRegion& damage, double scale,
                                                 int width, int height);

private:
    // Draws `view` into `target` (made anew at the view's size when it does not fit); within
    // `parts` only when given and the target fitted. Answers whether the target was kept.
    bool render(ui::View& view, double time, Snapshot& target, bool opaque,
                const std::vector<PixelRect>* parts = nullptr);
    // `covered`: the views from `view` down to the last one drawn that covers the whole area
    // being drawn with opaque paint; what any of them draws before that one is left out, as
    // nothing of it could show (the black under the screen, the backgrounds of the containers
    // under a screen's own).
    void drawTree(const DrawContext& context, const ui::View& view, double opacity, bool root,
                  const std::vector<const ui::View*>& covered = {}, size_t depth = 0);
    void drawShadow(const DrawContext& context, const ui::View& view, ui::Rect box, double opacity);
    // What the view's kind draws of its own (ViewPainters), under and over its subviews.
    void drawContent(const DrawContext& context, const ui::View& view, double opacity);
    void drawOverSubviews(const DrawContext& context, const ui::View& view, double opacity);

    // Draws `view`, which fades as one picture to `alpha`, from the picture kept of it when
    // that is still right (else draws one and keeps it); false when no picture can stand for
    // it (it draws past its bounds or does not sit on whole pixels).
    bool drawFadingFromPicture(const DrawContext& context, const ui::View& view, ui::Rect box,
                               double alpha);
    void forgetUnusedPictures();

    struct FadingPicture;
    double scale_;
    Shortcuts shortcuts_;
    std::shared_ptr<ImageCache> images_;
    std::unique_ptr<ViewPainters> painters_;
    std::unordered_map<const ui::View*, std::unique_ptr<FadingPicture>> fading_;
    std::unique_ptr<DrawnPictures> drawnPictures_;
    // The fading view being drawn into its picture, at full strength.
    const ui::View* drawingPictureOf_ = nullptr;
    uint64_t frame_ = 0;
};

}  // namespace render
