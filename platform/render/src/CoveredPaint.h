#pragma once

#include <cairo.h>

#include <vector>

#include "ui/Geometry.h"
#include "ui/View.h"

namespace render {

// What the renderer's shortcuts ask of a view tree and the clip: what is drawn where, and what
// opaque paint covers whole, so that paint nothing of which could show is left out (it must
// change no pixel: where paint covers a pixel in part, what lies below shows through).

// The clip's extents, in the user space of `cr`.
ui::Rect clipExtents(cairo_t* cr);
bool meetsClip(cairo_t* cr, ui::Rect rect);
ui::Rect outset(ui::Rect rect, double by);
// Whether `view` is a pressed custom button, drawn darkened as one group.
bool drawnDarkened(const ui::View& view);
// Finds the views from `view` (its box at `offset`) down to the last one drawn that covers all
// of `area` with opaque paint within `clip`: a square, opaque background on a view that is
// itself, like those on the way to it, wholly opaque, and not cut short by a clipping view.
// Answers whether there is one (`chain` then ends with it). Only subviews that cover the area
// themselves are looked into, and none drawn as one group (faded, darkened), whose paint is
// blended afterwards.
bool findCovering(const ui::View& view, ui::Point offset, ui::Rect clip, ui::Rect area, double time,
                  std::vector<const ui::View*>& chain);
// How far a view's shadow reaches past its bounds.
double shadowSpread(const ui::View& view);
// Where `view` and its subviews may draw at `time`, in its bounds coordinates.
ui::Rect paintedExtent(const ui::View& view, double time);
// The whole device pixels `rect` touches, in user space.
ui::Rect wholePixelsAround(cairo_t* cr, ui::Rect rect);
// Whether the clip over `area` lets each pixel there be painted wholly or not at all.
bool clipOnWholePixels(cairo_t* cr, ui::Rect area);
// Whether the subviews of `view` (its bounds at `box`) paint every pixel of `area` over whole.
bool subviewsCover(cairo_t* cr, const ui::View& view, ui::Rect box, ui::Rect area, double time);

}  // namespace render
