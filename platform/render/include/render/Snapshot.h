#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "foundation/Result.h"
#include "ui/Geometry.h"

namespace render {

// One pixel's colour, not premultiplied.
struct Pixel {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Pixel&) const = default;
};

// A drawn picture: pixels at a scale (pixels per point), kept as cairo keeps them (32-bit
// premultiplied ARGB in native byte order), so a window can hand the rows to its texture.
// Move-only: each snapshot owns its pixels.
class Snapshot {
public:
    Snapshot();
    // A transparent picture of `size` points at `scale` (whole pixels, rounded up).
    Snapshot(ui::Size size, double scale);
    ~Snapshot();
    Snapshot(Snapshot&& other) noexcept;
    Snapshot& operator=(Snapshot&& other) noexcept;
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    bool isEmpty() const;
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const { return scale_; }
    // In points.
    ui::Size size() const;

    // Transparent outside the picture.
    Pixel pixel(int x, int y) const;
    // The pixel under a point (in points).
    Pixel pixelAtPoint(ui::Point point) const;

    // The rows, `stride` bytes apart (null when empty).
    const unsigned char* data() const;
    int stride() const;

    foundation::Result<void> writePng(const std::filesystem::path& file) const;
    // A PNG file at `scale` pixels per point.
    static foundation::Result<Snapshot> readPng(const std::filesystem::path& file,
                                                double scale = 2);

private:
    friend class Renderer;
    struct Surface;
    // Whole pixels covering `points` at `scale`.
    static int pixelsFor(double points, double scale);
    std::unique_ptr<Surface> surface_;
    double scale_ = 1;
};

}  // namespace render
