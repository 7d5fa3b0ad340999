#pragma once

#include <cairo.h>

#include "render/Snapshot.h"

namespace render {

// The cairo image surface behind a snapshot (ARGB32), owned by it.
struct Snapshot::Surface {
    explicit Surface(cairo_surface_t* s) : surface(s) {}
    ~Surface() { cairo_surface_destroy(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_surface_t* surface;
};

}  // namespace render
