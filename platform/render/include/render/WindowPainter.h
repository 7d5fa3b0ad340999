#pragma once

#include <cstdint>
#include <vector>

#include "render/Renderer.h"
#include "render/Snapshot.h"
#include "ui/Window.h"

namespace render {

// Keeps a window's picture and draws, frame after frame, only what changed in it: the damage
// the window collected (views that changed, moved or went, and views in motion that it shows).
// A window whose picture is already right costs nothing to paint. The picture is kept at one
// scale; the first frame and any frame after `drawAllNext` draw everything. A desktop window
// hands the pixels drawn on to the screen; benchmarks and tests look at the picture. Main
// thread only.
class WindowPainter {
public:
    explicit WindowPainter(double scale);

    // Draws what must change for the picture to show `window` at `time`; answers the pixels
    // drawn (none when nothing changed).
    const std::vector<PixelRect>& paint(ui::Window& window, double time);
    // The pixels shown were lost (a desktop window exposed again): the next frame is whole.
    void drawAllNext() { whole_ = true; }
    // The window went still: the pixels kept to draw the next frames faster go back.
    void forgetKeptPictures() { renderer_.forgetKeptPictures(); }

    // The pixels the last paint drew.
    const std::vector<PixelRect>& drawnLast() const { return drawn_; }
    const Snapshot& picture() const { return picture_; }
    double scale() const { return renderer_.scale(); }

    // How much was drawn: frames with anything in them, and their pixels.
    struct Counts {
        uint64_t frames = 0;
        uint64_t pixels = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    Renderer renderer_;
    Snapshot picture_;
    std::vector<PixelRect> drawn_;
    Counts counts_;
    bool whole_ = true;
};

}  // namespace render
