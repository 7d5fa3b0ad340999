#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/Geometry.h"

namespace render {

// Opaque pictures as a renderer last drew them, so that a picture drawn again at the same
// place is copied rather than scaled anew (scaling a picture with filtering is most of a frame
// that shows a banner or a picture filling the screen).
//
// Only where a copy gives the very pixels drawing would: an opaque picture at full strength,
// unturned, drawn the same way (the same matrix, the same rectangle) as when its pixels were
// kept, and only the pixels it covers whole (its inside, the whole pixels within its
// rectangle) under a clip of whole-pixel boxes there, each of which drawing replaces whole;
// the pixels along its edges, which it covers in part and blends with what lies below, are
// drawn as ever. A picture's pixels are kept the second frame in a row it is drawn at one
// place (a picture sliding by costs no copy), and only when all its inside was drawn; a place
// not drawn in a frame is forgotten at the frame's end. Main thread only.
class DrawnPictures {
public:
    // Kept pixels at most (a screen of large pictures at 2x).
    static constexpr size_t kBudgetBytes = 8u << 20;

    // Where and how a picture is drawn in a frame.
    struct Place {
        cairo_surface_t* picture = nullptr;
        std::array<double, 6> matrix{};  // the context's user-to-device matrix
        std::array<double, 4> rect{};    // the picture's rectangle in user space
        // The whole device pixels inside the rectangle, and those it touches.
        int x = 0, y = 0, width = 0, height = 0;
        int outerX = 0, outerY = 0, outerWidth = 0, outerHeight = 0;
        // Whether the clip lets all the inside be drawn (only then are its pixels kept).
        bool whole = false;
        bool hasEdges() const { return width != outerWidth || height != outerHeight; }
        bool sameAs(const Place& other) const;
    };

    DrawnPictures() = default;
    ~DrawnPictures();
    DrawnPictures(const DrawnPictures&) = delete;
    DrawnPictures& operator=(const DrawnPictures&) = delete;

    // The place of opaque `picture` drawn into `rect` on `cr` at `opacity`, when a copy of it
    // may stand for drawing it.
    static std::optional<Place> placeOf(cairo_t* cr, cairo_surface_t* picture, ui::Rect rect,
                                        double opacity);
    // Copies the pixels kept of the inside of `place` onto `cr` in `frame`; false when none
    // are kept.
    bool copy(cairo_t* cr, const Place& place, uint64_t frame);
    // Clips `cr` to the pixels of `place` along its edges, those a copy leaves to drawing.
    static void clipToEdges(cairo_t* cr, const Place& place);
    // After `place` was drawn on `cr` in `frame`: notes it, and keeps its pixels when it was
    // drawn at that place in the frame before too.
    void noteDrawn(cairo_t* cr, const Place& place, uint64_t frame);
    // Forgets the places not drawn in `frame`.
    void endFrame(uint64_t frame);
    // Forgets every place and its pixels.
    void clear();

    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        Place place;  // holds a reference to the picture, so no other takes its address
        cairo_surface_t* pixels = nullptr;
        uint64_t frame = 0;
    };
    Entry* find(const Place& place);
    cairo_surface_t* copyOut(cairo_t* cr, const Place& place) const;
    void release(Entry& entry);

    std::vector<Entry> entries_;
    size_t bytes_ = 0;
};

}  // namespace render
