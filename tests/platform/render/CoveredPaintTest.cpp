/*
 * Checks that the renderer's shortcuts change no pixel. Each scene is drawn by one renderer with
 * Shortcuts::Take and one with Shortcuts::None, and firstDifferentRow must report -1. The first
 * test covers covered views left out in single frames. The second covers an opaque picture reused
 * across six frames, some drawn whole and some only where damaged. Every scene sits on a grey
 * screen view inside a fresh window, built by the helpers box, picture and stripedPicture, and a
 * table data source feeds the table case.
 */
#include <functional>

#include "RenderTestSupport.h"
#include "SnapshotCompare.h"
#include "render/PangoTextMeasurer.h"
#include "ui/Button.h"
#include "ui/DamageRegion.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/Window.h"

using ui::Color;
using ui::Rect;
using ui::View;

namespace {

// The new view is returned so cases can nest further views inside it or change it.
std::shared_ptr<View> box(const std::shared_ptr<View>& parent, Rect frame, Color color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    parent->addSubview(view);
    return view;
}

// A picture of `width` x `height` pixels in stripes and a gradient, so that scaling it shows
// where each pixel was sampled; opaque unless `alpha` says otherwise.
ui::ImagePtr stripedPicture(int width, int height, uint32_t alpha = 0xff) {
    auto bitmap = std::make_shared<ui::Image::Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red ramps with x and blue with y, so a sampled pixel reveals its position. Green
            // alternates between 200 and 40 in a checkerboard of cells 3 columns wide and 5 rows
            // tall. Each channel is multiplied by alpha / 255. With width 750, x 375 gives red
            // 127, and with alpha 0x80 it becomes 127 * 128 / 255 = 63.
            uint32_t red = (x * 255 / width) * alpha / 255;
            uint32_t green = ((x / 3 + y / 5) % 2 ? 200 : 40) * alpha / 255;
            uint32_t blue = (y * 255 / height) * alpha / 255;
            // Packed with alpha in the top byte, then red, green and blue.
            bitmap->pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    return ui::Image::fromBitmap(bitmap);
}

std::shared_ptr<ui::ImageView> picture(const std::shared_ptr<View>& parent, Rect frame,
                                       ui::ImagePtr image) {
    auto view = std::make_shared<ui::ImageView>(frame);
    view->setImage(std::move(image));
    parent->addSubview(view);
    return view;
}

// Supplies 12 rows of white cells, so every row is opaque and the table's own green background
// shows only where rows leave it.
class Rows : public ui::TableViewDataSource, public ui::ScopedDelegate {
public:
    int numberOfRows(ui::TableView&, int) override { return 12; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override {
        // dequeueReusableCell may return no cell, in which case a new one is made with the same
        // identifier.
        auto cell = table.dequeueReusableCell("row");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
        // The white background is set on every dequeue too, so reused cells stay opaque.
        cell->setBackgroundColor(Color::white());
        cell->textLabel()->setText("行 " + std::to_string(path.row));
        return cell;
    }
};

}  // namespace

class CoveredPaintTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Text in labels and table rows is measured and drawn through the Pango measurer in both
        // renderers.
        render::PangoTextMeasurer::install();
    }
};

// Leaving out what an opaque view covers changes no pixel, whatever lies over or around it.
TEST_F(CoveredPaintTest, TheDrawingShortcutsChangeNoPixel) {
    // The rows source must outlive the table that points to it, so it lives for the whole test and
    // the table case captures it by reference.
    Rows rows;
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<View>& screen)> build;
    };
    const Case cases[] = {
        {"a container's border over the opaque view that fills it",
         [](const std::shared_ptr<View>& screen) {
             auto frame = box(screen, {20, 20, 200, 200}, Color::rgb(200, 0, 0));
             frame->setBorder(4, Color::black());
             // The child fills the container completely, but the container's border is drawn over
             // it and must not be lost.
             box(frame, {0, 0, 200, 200}, Color::white());
         }},
        {"a shadowed card that an opaque view fills",
         [](const std::shared_ptr<View>& screen) {
             auto card = box(screen, {40, 40, 200, 200}, Color::rgb(200, 0, 0));
             // The shadow falls outside the card, where no covering view hides it.
             card->setShadow({.offset = {4, 0}, .radius = 6, .opacity = 0.6});
             box(card, {0, 0, 200, 200}, Color::white());
         }},
        {"a table's separators over its opaque rows",
         [&rows](const std::shared_ptr<View>& screen) {
             auto table = std::make_shared<ui::TableView>(Rect(0, 0, 320, 400));
             table->setDataSource(&rows);
             table->setBackgroundColor(Color::rgb(0, 200, 0));
             screen->addSubview(table);
         }},
        {"an opaque view inside a translucent one",
         [](const std::shared_ptr<View>& screen) {
             auto faded = box(screen, {0, 0, 320, 568}, Color::rgb(0, 0, 200));
             // The white child is blended at the parent's alpha, so it does not fully hide what
             // lies under the parent.
             faded->setAlpha(0.5);
             box(faded, {0, 0, 320, 568}, Color::white());
         }},
        {"an opaque view in a rounded clip",
         [](const std::shared_ptr<View>& screen) {
             auto card = box(screen, {10, 10, 300, 300}, Color::rgb(0, 0, 200));
             card->setCornerRadius(30);
             card->setClipsToBounds(true);
             // The child fills the card, but the rounded corners clip it, so the card's
             // surroundings show there.
             box(card, {0, 0, 300, 300}, Color::white());
         }},
        // Blended from a picture of its own, it must meet the rounded clip's edges as drawing
        // it as a group does (the caption bar of a card with rounded corners).
        {"a translucent bar with a label, in a rounded clip",
         [](const std::shared_ptr<View>& screen) {
             auto card = box(screen, {10, 10, 300, 125}, Color::rgb(180, 90, 60));
             card->setCornerRadius(3);
             card->setClipsToBounds(true);
             auto bar = box(card, {0, 85, 300, 40}, Color::black());
             // The bar is blended at 0.7 together with its label, and the clip's 3-pt corners cut
             // it where it meets the card's bottom.
             bar->setAlpha(0.7);
             auto label = std::make_shared<ui::Label>(Rect(5, 0, 150, 40));
             label->setText("望京中心");
             bar->addSubview(label);
         }},
        {"an opaque view scrolled half away, a shadowed sibling over it",
         [](const std::shared_ptr<View>& screen) {
             auto pane = box(screen, {0, 0, 320, 568}, Color::rgb(0, 0, 200));
             // Scrolling the pane by 284 leaves its white child covering only the top half of the
             // pane.
             pane->setBoundsOrigin({0, 284});
             box(pane, {0, 0, 320, 568}, Color::white());
             auto card = box(screen, {40, 100, 200, 100}, Color::rgb(250, 250, 0));
             card->setShadow({.offset = {0, 3}, .radius = 6, .opacity = 0.5});
         }},
        {"a pressed button holding an opaque view",
         [](const std::shared_ptr<View>& screen) {
             auto button = std::make_shared<ui::Button>(Rect(20, 20, 200, 60));
             button->setBackgroundColor(Color::rgb(200, 0, 0));
             screen->addSubview(button);
             box(button, {0, 0, 200, 60}, Color::white());
             // The highlighted button's darkening must apply over the opaque child as well.
             button->setHighlighted(true);
         }},
        {"a container tiled by a bar and a page meeting on a whole pixel",
         [](const std::shared_ptr<View>& screen) {
             auto frame = box(screen, {0, 0, 320, 568}, Color::rgb(200, 0, 0));
             box(frame, {0, 0, 320, 64}, Color::rgb(240, 100, 60));
             box(frame, {0, 64, 320, 504}, Color::white());
         }},
        {"a container tiled by a bar and a page meeting inside a pixel",
         [](const std::shared_ptr<View>& screen) {
             auto frame = box(screen, {0, 0, 320, 568}, Color::rgb(200, 0, 0));
             // The two views meet at 64.25, inside a pixel, so neither covers that pixel row
             // alone.
             box(frame, {0, 0, 320, 64.25}, Color::rgb(240, 100, 60));
             box(frame, {0, 64.25, 320, 503.75}, Color::white());
         }},
        {"a tiled container in a pane that clips it inside a pixel",
         [](const std::shared_ptr<View>& screen) {
             auto pane = box(screen, {0, 10.3, 320, 300.4}, Color::rgb(0, 0, 200));
             pane->setClipsToBounds(true);
             // The frame starts 10.3 pt above the pane, so the pane's clip cuts it at a part-pixel
             // edge.
             auto frame = box(pane, {0, -10.3, 320, 400}, Color::rgb(200, 0, 0));
             box(frame, {0, 0, 160, 400}, Color::rgb(240, 100, 60));
             box(frame, {160, 0, 160, 400}, Color::white());
         }},
        {"a container tiled in part, and by a translucent view",
         [](const std::shared_ptr<View>& screen) {
             auto frame = box(screen, {0, 0, 320, 300}, Color::rgb(200, 0, 0));
             box(frame, {0, 0, 320, 100}, Color::white());
             // The middle strip is blended at 0.5, so the container shows through it, and the
             // bottom strip's 300-pt width leaves 20 pt of the container uncovered.
             box(frame, {0, 100, 320, 100}, Color::rgb(0, 0, 200))->setAlpha(0.5);
             box(frame, {0, 200, 300, 100}, Color::white());
         }},
        {"a label over the opaque view that fills its container",
         [](const std::shared_ptr<View>& screen) {
             auto frame = box(screen, {0, 0, 320, 100}, Color::rgb(200, 0, 0));
             box(frame, {0, 0, 320, 100}, Color::white());
             auto label = std::make_shared<ui::Label>(Rect(10, 10, 300, 40));
             label->setText("在上面的字");
             frame->addSubview(label);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = ui::Window::make();
        auto screen = box(window, {0, 0, 320, 568}, Color::rgb(240, 240, 240));
        c.build(screen);
        // Layout runs once before drawing, so both renderers draw the same tree.
        window->layoutIfNeeded();
        render::Renderer skipping(2, render::Renderer::Shortcuts::Take);
        render::Renderer everything(2, render::Renderer::Shortcuts::None);
        auto quick = skipping.drawWindow(*window, 0);
        // Each renderer draws the same window, so any row difference comes from the shortcuts
        // alone.
        EXPECT_EQ(firstDifferentRow(quick, everything.drawWindow(*window, 0)), -1);
    }
}

// An opaque picture drawn again where it was is copied from the frame before, its edges drawn
// as ever: every frame, whole or only where damaged, has the pixels of drawing it anew.
TEST_F(CoveredPaintTest, APictureDrawnAgainChangesNoPixel) {
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<View>& screen)> build;
        // Between frames (the picture moved, a label changed over it).
        std::function<void(const std::shared_ptr<View>& screen)> change;
    };
    // Used by cases that leave the scene unchanged between frames.
    auto nothing = [](const std::shared_ptr<View>&) {};
    const Case cases[] = {
        {"on whole pixels",
         [](const std::shared_ptr<View>& s) {
             picture(s, {0, 64, 320, 125}, stripedPicture(750, 290));
         },
         nothing},
        {"on part pixels, scaled down",
         [](const std::shared_ptr<View>& s) {
             // The frame's edges fall on part points, so the copied interior must line up with
             // freshly drawn edges.
             picture(s, {0.4, 64.3333, 319.2, 125.3333}, stripedPicture(750, 290));
         },
         nothing},
        {"on part pixels, scaled up",
         [](const std::shared_ptr<View>& s) {
             picture(s, {10.25, 20.75, 200.5, 90.3}, stripedPicture(60, 40));
         },
         nothing},
        {"a label over its edge",
         [](const std::shared_ptr<View>& s) {
             // The label reaches above the picture's top edge at 100.3333 and is drawn over part
             // of it.
             picture(s, {0, 100.3333, 320, 200.5}, stripedPicture(640, 400));
             auto label = std::make_shared<ui::Label>(Rect(20, 90, 280, 30));
             label->setText("边上的字");
             s->addSubview(label);
         },
         nothing},
        {"moved by part of a pixel each frame",
         [](const std::shared_ptr<View>& s) {
             picture(s, {0, 100.3333, 320, 200.5}, stripedPicture(640, 400));
         },
         [](const std::shared_ptr<View>& s) {
             // The picture is the screen's last subview. It moves 0.25 right and 0.5 down after
             // each frame, so by the last frame it has moved 1.25 by 2.5.
             auto moved = s->subviews().back();
             moved->setFrame(moved->frame().offsetBy(0.25, 0.5));
         }},
        {"in a rounded clip",
         [](const std::shared_ptr<View>& s) {
             auto card = box(s, {10, 10.5, 300, 300}, Color::white());
             card->setCornerRadius(12);
             card->setClipsToBounds(true);
             picture(card, {0, 0, 300, 162.3333}, stripedPicture(600, 330));
         },
         nothing},
        {"half scrolled out of its clipping pane",
         [](const std::shared_ptr<View>& s) {
             auto pane = box(s, {0, 50.5, 320, 200}, Color::white());
             pane->setClipsToBounds(true);
             // Scrolling by 100.25 moves the picture up, so the pane clips it at a part-point
             // offset.
             pane->setBoundsOrigin({0, 100.25});
             picture(pane, {0, 0, 320, 250.5}, stripedPicture(640, 500));
         },
         nothing},
        {"translucent",
         [](const std::shared_ptr<View>& s) {
             // An alpha of 0x80 makes every pixel translucent, so the picture does not cover what
             // lies under it.
             picture(s, {0, 64.5, 320, 125}, stripedPicture(750, 290, 0x80));
         },
         nothing},
        {"faded",
         [](const std::shared_ptr<View>& s) {
             // The picture itself is opaque, but the view's 0.5 alpha blends it with what lies
             // under it.
             picture(s, {0, 64.5, 320, 125}, stripedPicture(750, 290))->setAlpha(0.5);
         },
         nothing},
    };
    // Damage that cuts the pictures in part, along whole and part points.
    ui::DamageRegion partly;
    // Both rectangles cut through the pictures and have edges on whole and part points, so partial
    // redraws meet the pictures' edges.
    partly.add({0, 80.25, 160, 90});
    partly.add({200, 0, 60.5, 568});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = ui::Window::make();
        auto screen = box(window, {0, 0, 320, 568}, Color::rgb(240, 240, 240));
        c.build(screen);
        render::Renderer skipping(2, render::Renderer::Shortcuts::Take);
        render::Renderer everything(2, render::Renderer::Shortcuts::None);
        // The same snapshot is drawn into every frame, so later frames can reuse what earlier ones
        // left in it.
        render::Snapshot quick;
        for (int frame = 0; frame < 6; ++frame) {
            SCOPED_TRACE(frame);
            // What the window says changed, and more.
            auto damage = window->takeDamage(0);
            damage.add(partly);
            // Frames 2 and 5 are drawn only where damaged, and the others are drawn whole.
            if (frame % 3 == 2) {
                skipping.drawWindow(*window, 0, quick, damage);
            } else {
                skipping.drawWindow(*window, 0, quick);
            }
            // A fresh full drawing without shortcuts must match every frame, whether it was drawn
            // whole or in part.
            EXPECT_EQ(firstDifferentRow(quick, everything.drawWindow(*window, 0)), -1);
            // The change comes after the comparison, so the next frame is the first to show it.
            c.change(screen);
            // As a window going still lets them go.
            if (frame == 3) skipping.forgetKeptPictures();
        }
    }
}
