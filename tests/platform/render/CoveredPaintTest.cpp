#include <functional>

#include "RenderTestSupport.h"
#include "SnapshotCompare.h"
#include "render/PangoTextMeasurer.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/Window.h"

using ui::Color;
using ui::Rect;
using ui::View;

namespace {

std::shared_ptr<View> box(const std::shared_ptr<View>& parent, Rect frame, Color color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    parent->addSubview(view);
    return view;
}

class Rows : public ui::TableViewDataSource {
public:
    int numberOfRows(ui::TableView&, int) override { return 12; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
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
        render::PangoTextMeasurer::install();
    }
};

// Leaving out what an opaque view covers changes no pixel, whatever lies over or around it.
TEST_F(CoveredPaintTest, TheDrawingShortcutsChangeNoPixel) {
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
             box(frame, {0, 0, 200, 200}, Color::white());
         }},
        {"a shadowed card that an opaque view fills",
         [](const std::shared_ptr<View>& screen) {
             auto card = box(screen, {40, 40, 200, 200}, Color::rgb(200, 0, 0));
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
             faded->setAlpha(0.5);
             box(faded, {0, 0, 320, 568}, Color::white());
         }},
        {"an opaque view in a rounded clip",
         [](const std::shared_ptr<View>& screen) {
             auto card = box(screen, {10, 10, 300, 300}, Color::rgb(0, 0, 200));
             card->setCornerRadius(30);
             card->setClipsToBounds(true);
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
             bar->setAlpha(0.7);
             auto label = std::make_shared<ui::Label>(Rect(5, 0, 150, 40));
             label->setText("望京中心");
             bar->addSubview(label);
         }},
        {"an opaque view scrolled half away, a shadowed sibling over it",
         [](const std::shared_ptr<View>& screen) {
             auto pane = box(screen, {0, 0, 320, 568}, Color::rgb(0, 0, 200));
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
             button->setHighlighted(true);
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
        window->layoutIfNeeded();
        render::Renderer skipping(2, render::Renderer::Shortcuts::Take);
        render::Renderer everything(2, render::Renderer::Shortcuts::None);
        auto quick = skipping.drawWindow(*window, 0);
        EXPECT_EQ(firstDifferentRow(quick, everything.drawWindow(*window, 0)), -1);
    }
}
