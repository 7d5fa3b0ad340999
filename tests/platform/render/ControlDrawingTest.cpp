/*
 * Renders small view trees holding one control each with render::Renderer and checks the
 * snapshot's pixels: where ink falls, what colour it has, and how states such as disabled,
 * highlighted, selected, secure entry or marked text change it. Each test builds a white root with
 * whiteRoot, or a black one where light ink must show, adds the control and calls layoutIfNeeded
 * where the control places its own parts. It then draws and probes the result with inkWithin,
 * hasInkOf, near and sameWithin. The fixture installs the Pango text measurer before every test,
 * so text is measured and drawn through it.
 */
#include <fstream>
#include <iterator>

#include "RenderTestSupport.h"
#include "render/PangoTextMeasurer.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/Switch.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

using render::Pixel;
using ui::Color;
using ui::Rect;
using ui::View;

namespace {

// The white background as a Pixel, the reference that inkWithin and near measure ink against in
// most tests.
const Pixel kWhite = rgba(Color::white());
const Color kRed = Color::rgb(220, 30, 30);
const Color kGreen = Color::rgb(30, 180, 60);

// A white background means any pixel that differs from kWhite was drawn by a subview.
std::shared_ptr<View> whiteRoot(double width = 200, double height = 100) {
    auto root = std::make_shared<View>(Rect(0, 0, width, height));
    root->setBackgroundColor(Color::white());
    return root;
}

// Whether some ink within `area` is near `color`.
bool hasInkOf(const render::Snapshot& snapshot, Rect area, Color color, int tolerance = 40) {
    // The area is in points and the snapshot is in pixels, so both bounds are multiplied by the
    // scale and truncated. At scale 2 an area from x 20 to 140 covers columns 40 to 279. An empty
    // area checks no pixel and returns false, and the scan stops at the first match.
    double s = snapshot.scale();
    for (int y = int(area.y() * s); y < int(area.maxY() * s); ++y) {
        for (int x = int(area.x() * s); x < int(area.maxX() * s); ++x) {
            if (close(snapshot.pixel(x, y), rgba(color), tolerance)) return true;
        }
    }
    return false;
}

}  // namespace

class ControlDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        // The base setup runs first so the measurer is installed on a prepared fixture and stays
        // in place for the whole test.
        RenderTest::SetUp();
        render::PangoTextMeasurer::install();
    }
};

TEST_F(ControlDrawingTest, ALabelsInkStaysInsideItsFrame) {
    auto root = whiteRoot();
    auto label = std::make_shared<ui::Label>(Rect(20, 20, 120, 30));
    label->setText("会员登录 Sign in");
    label->setTextColor(Color::black());
    root->addSubview(label);
    auto snapshot = render::Renderer().draw(*root);
    EXPECT_GT(inkWithin(snapshot, label->frame(), kWhite), 100);
    // The band above the label ends 2 pt short of its top at y 20, leaving a margin for
    // antialiasing.
    EXPECT_EQ(inkWithin(snapshot, {0, 0, 200, 18}, kWhite), 0);
    // The band below starts 2 pt past the label's bottom at y 50 and runs to the root's bottom at
    // 100.
    EXPECT_EQ(inkWithin(snapshot, {0, 52, 200, 48}, kWhite), 0);
    EXPECT_TRUE(hasInkOf(snapshot, label->frame(), Color::black(), 10));

    // Clearing the text must clear the label completely, with no leftover glyphs.
    label->setText("");
    EXPECT_EQ(inkWithin(render::Renderer().draw(*root), label->frame(), kWhite), 0);
}

TEST_F(ControlDrawingTest, ALabelsAlignmentPlacesItsInk) {
    struct Case {
        ui::TextAlignment alignment;
        Rect inked, blank;
    };
    // Each case gives a 60-pt or 40-pt strip that must hold ink and one that must stay blank.
    // Centred text must ink x 80 to 120 and leave the first 40 pt empty.
    for (auto c : {Case{ui::TextAlignment::Left, {0, 0, 60, 40}, {140, 0, 60, 40}},
                   Case{ui::TextAlignment::Right, {140, 0, 60, 40}, {0, 0, 60, 40}},
                   Case{ui::TextAlignment::Center, {80, 0, 40, 40}, {0, 0, 40, 40}}}) {
        auto root = whiteRoot(200, 40);
        auto label = std::make_shared<ui::Label>(Rect(0, 0, 200, 40));
        label->setText("一二三");
        label->setTextAlignment(c.alignment);
        root->addSubview(label);
        auto snapshot = render::Renderer().draw(*root);
        // Casting the enum to int names the failing alignment in the message.
        EXPECT_GT(inkWithin(snapshot, c.inked, kWhite), 50) << int(c.alignment);
        EXPECT_EQ(inkWithin(snapshot, c.blank, kWhite), 0) << int(c.alignment);
    }
}

TEST_F(ControlDrawingTest, ALabelDrawsItsLinesAndItsColour) {
    auto root = whiteRoot(200, 100);
    auto label = std::make_shared<ui::Label>(Rect(0, 0, 100, 100));
    label->setText("这是一段需要换行显示的中文文字内容");
    // With zero lines allowed, the label wraps the text onto as many lines as it needs, which the
    // assertion below requires to be at least three.
    label->setNumberOfLines(0);
    label->setTextColor(kRed);
    label->setFont(ui::Font::system(16));
    root->addSubview(label);
    auto lines = label->displayLines();
    ASSERT_GE(lines.size(), 3u);
    auto snapshot = render::Renderer().draw(*root);
    // Ink on the first and the last line's rows, in the label's colour.
    double lineHeight = render::PangoTextMeasurer().lineHeight(label->font());
    // The lines are taken as centred vertically in the 100-pt frame. With a line height of 19 and
    // three lines, the block starts at 50 - 28.5 = 21.5.
    double top = 50 - lineHeight * lines.size() / 2;
    EXPECT_GT(inkWithin(snapshot, {0, top, 100, lineHeight}, kWhite), 50);
    // The last line can hold only a few characters, so it needs less ink than the first.
    EXPECT_GT(
        inkWithin(snapshot, {0, top + lineHeight * (lines.size() - 1), 100, lineHeight}, kWhite),
        20);
    EXPECT_TRUE(hasInkOf(snapshot, label->frame(), kRed, 10));
}

TEST_F(ControlDrawingTest, AShrinkingLabelFitsALongTextInItsWidth) {
    auto root = whiteRoot(300, 30);
    auto label = std::make_shared<ui::Label>(Rect(0, 0, 100, 30));
    label->setText("上海静安中心共享办公空间");
    label->setAdjustsFontSizeToFitWidth(true);
    // A factor of 0.3 lets the font shrink far enough for the long text to fit 100 pt.
    label->setMinimumScaleFactor(0.3);
    root->addSubview(label);
    // The font must already be smaller before drawing, or the ink checks below would not prove any
    // shrinking.
    ASSERT_LT(label->displayFont().size, 17);
    auto snapshot = render::Renderer().draw(*root);
    EXPECT_GT(inkWithin(snapshot, {0, 0, 100, 30}, kWhite), 50);
    // The root is 300 wide, so any text that overflowed the label would show past x 101.
    EXPECT_EQ(inkWithin(snapshot, {101, 0, 199, 30}, kWhite), 0);
}

TEST_F(ControlDrawingTest, AButtonDrawsItsCurrentStatesTitleColourAndBackground) {
    auto root = whiteRoot();
    auto button = std::make_shared<ui::Button>(Rect(10, 10, 180, 44));
    button->setTitle("登录");
    // The disabled state gets its own title and colour, so the drawing shows which state the
    // button uses.
    button->setTitle("请稍候", ui::ControlState::Disabled);
    button->setTitleColor(kRed);
    button->setTitleColor(kGreen, ui::ControlState::Disabled);
    button->setBackgroundColor(Color::gray(0.9));
    root->addSubview(button);
    // Layout runs before drawing so the button's title is placed.
    root->layoutIfNeeded();
    auto normal = render::Renderer().draw(*root);
    // Point 12,12 lies just inside the button's frame, which starts at 10,10, where only the grey
    // background shows.
    EXPECT_TRUE(near(normal.pixelAtPoint({12, 12}), rgba(Color::gray(0.9)), 3));
    EXPECT_TRUE(hasInkOf(normal, button->frame(), kRed, 20));
    EXPECT_FALSE(hasInkOf(normal, button->frame(), kGreen, 20));

    // After the state change, layout runs again so the button's title reflects the disabled state
    // before drawing.
    button->setEnabled(false);
    root->layoutIfNeeded();
    auto disabled = render::Renderer().draw(*root);
    EXPECT_TRUE(hasInkOf(disabled, button->frame(), kGreen, 20));
    EXPECT_FALSE(hasInkOf(disabled, button->frame(), kRed, 20));
}

TEST_F(ControlDrawingTest, APressedCustomButtonIsDrawnDarkerInItsOwnShape) {
    auto root = whiteRoot();
    auto button = std::make_shared<ui::Button>(Rect(10, 10, 180, 44));
    button->setTitle("登录");
    button->setBackgroundColor(kRed);
    button->setCornerRadius(8);
    root->addSubview(button);
    auto normal = render::Renderer().draw(*root);
    button->setHighlighted(true);
    auto pressed = render::Renderer().draw(*root);
    // 20,30 lies in the background left of the title, so only the background's colour is compared.
    Pixel before = normal.pixelAtPoint({20, 30}), after = pressed.pixelAtPoint({20, 30});
    EXPECT_LT(after.red, before.red - 30) << "the background darkens";
    // 10.5,10.5 is inside the frame but outside the 8-pt rounded corner, so the darker fill must
    // keep to the button's shape.
    EXPECT_TRUE(near(pressed.pixelAtPoint({10.5, 10.5}), kWhite)) << "outside the corner";
    EXPECT_TRUE(near(pressed.pixelAtPoint({5, 5}), kWhite));
    button->setHighlighted(false);
    // Releasing must restore exactly the original pixels within the button.
    EXPECT_TRUE(sameWithin(normal, render::Renderer().draw(*root), button->frame()));
}

TEST_F(ControlDrawingTest, ASelectedOrPressedRowIsGreyBehindItsText) {
    auto root = whiteRoot(320, 44);
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->textLabel()->setText("主页");
    root->addSubview(cell);
    const Pixel grey = rgba(Color::rgb(217, 217, 217));
    // 300,22 lies right of the short text, where only the row's background shows.
    EXPECT_TRUE(near(render::Renderer().draw(*root).pixelAtPoint({300, 22}), kWhite));
    cell->setHighlighted(true);
    EXPECT_TRUE(near(render::Renderer().draw(*root).pixelAtPoint({300, 22}), grey));
    cell->setHighlighted(false);
    cell->setSelected(true);
    EXPECT_TRUE(near(render::Renderer().draw(*root).pixelAtPoint({300, 22}), grey));
    // With no selection style, a selected row draws as an unselected one.
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    EXPECT_TRUE(near(render::Renderer().draw(*root).pixelAtPoint({300, 22}), kWhite));
}

TEST_F(ControlDrawingTest, AButtonDrawsItsImageAndStretchesItsBackgroundImage) {
    // An 8-pixel picture at scale 1 is 8 x 8 pt. The green one, 20 pixels at scale 2, is 10 x 10
    // pt.
    auto red = ui::Image::fromFile(writeSolidPng("red.png", kRed, 8));
    auto green = ui::Image::fromFile(writeSolidPng("green@2x.png", kGreen, 20), 2);
    ASSERT_TRUE(red && green);
    auto root = whiteRoot();
    auto button = std::make_shared<ui::Button>(Rect(0, 0, 100, 60));
    button->setBackgroundImage(red);
    button->setImage(green);
    root->addSubview(button);
    root->layoutIfNeeded();
    auto snapshot = render::Renderer().draw(*root);
    // The background picture is stretched over the whole 100 x 60 button, so points near opposite
    // corners are both red.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({2, 2}), rgba(kRed)));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({97, 57}), rgba(kRed)));
    EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 30}), rgba(kGreen)));  // 10 x 10 in the middle
    // The 10-pt image centred at 50,30 spans y 25 to 35, so 50,40 falls outside it on the red
    // background.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 40}), rgba(kRed)));
}

TEST_F(ControlDrawingTest, ASystemButtonsPictureTakesItsTitleColourACustomOneKeepsItsOwn) {
    auto red = ui::Image::fromFile(writeSolidPng("icon.png", kRed, 20));
    ASSERT_TRUE(red);
    for (auto type : {ui::ButtonType::System, ui::ButtonType::Custom}) {
        auto root = whiteRoot();
        auto button = std::make_shared<ui::Button>(Rect(0, 0, 100, 60), type);
        button->setImage(red);
        button->setTitleColor(kGreen);
        root->addSubview(button);
        root->layoutIfNeeded();
        auto snapshot = render::Renderer().draw(*root);
        // A system button draws its picture in the title colour, while a custom one keeps the
        // picture's own red.
        Color expected = type == ui::ButtonType::System ? kGreen : kRed;
        EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 30}), rgba(expected))) << int(type);
        // Neither button has a background colour, so a corner away from the picture stays white.
        EXPECT_TRUE(near(snapshot.pixelAtPoint({5, 5}), kWhite));
    }
}

TEST_F(ControlDrawingTest, AnImageViewDrawsItsPictureByItsContentMode) {
    auto picture = ui::Image::fromFile(writeSolidPng("wide.png", kGreen, 10));  // 10 x 10 pt
    ASSERT_TRUE(picture);
    struct Case {
        ui::ContentMode mode;
        bool cornerInked, centreInked;
    };
    // The picture is 10 x 10 pt in an 80 x 40 view. Scale to fill stretches it to 80 x 40 and inks
    // the corner. Aspect fit scales it by min(8, 4) = 4 to 40 x 40 at x 20 to 60, and centre keeps
    // it at 10 x 10 around 40,20. Both of those leave 2,2 white.
    for (auto c : {Case{ui::ContentMode::ScaleToFill, true, true},
                   Case{ui::ContentMode::AspectFit, false, true},  // 40 x 40 letterboxed
                   Case{ui::ContentMode::Center, false, true}}) {
        auto root = whiteRoot(100, 100);
        auto view = std::make_shared<ui::ImageView>(Rect(0, 0, 80, 40));
        view->setImage(picture);
        view->setContentMode(c.mode);
        root->addSubview(view);
        auto snapshot = render::Renderer().draw(*root);
        EXPECT_EQ(near(snapshot.pixelAtPoint({2, 2}), rgba(kGreen)), c.cornerInked) << int(c.mode);
        EXPECT_EQ(near(snapshot.pixelAtPoint({40, 20}), rgba(kGreen)), c.centreInked)
            << int(c.mode);
    }
}

TEST_F(ControlDrawingTest, AClippingImageViewCutsAPictureThatFillsPastItsEdges) {
    auto picture = ui::Image::fromFile(writeSolidPng("square.png", kGreen, 10));
    ASSERT_TRUE(picture);
    for (bool clips : {true, false}) {
        auto root = whiteRoot(100, 100);
        // Aspect fill makes the square 80 x 80 over a view 40 high: 20 pt spill above and below.
        auto view = std::make_shared<ui::ImageView>(Rect(0, 30, 80, 40));
        view->setImage(picture);
        view->setContentMode(ui::ContentMode::AspectFill);
        view->setClipsToBounds(clips);
        root->addSubview(view);
        auto snapshot = render::Renderer().draw(*root);
        EXPECT_TRUE(near(snapshot.pixelAtPoint({40, 50}), rgba(kGreen))) << clips;
        // 40,20 is white only if clipping cut away the spill.
        EXPECT_EQ(near(snapshot.pixelAtPoint({40, 20}), kWhite), clips) << clips;
    }
}

TEST_F(ControlDrawingTest, ARoundClippingButtonClipsItsOwnPictureToTheCircle) {
    auto picture = ui::Image::fromFile(writeSolidPng("square.png", kGreen, 10));
    ASSERT_TRUE(picture);
    for (bool clips : {true, false}) {
        auto root = whiteRoot(100, 100);
        auto button = std::make_shared<ui::Button>(Rect(0, 0, 60, 60));
        button->setBackgroundImage(picture);
        // A 30-pt radius on a 60-pt square makes a circle centred at 30,30.
        button->setCornerRadius(30);
        button->setClipsToBounds(clips);
        root->addSubview(button);
        root->layoutIfNeeded();
        auto snapshot = render::Renderer().draw(*root);
        EXPECT_TRUE(near(snapshot.pixelAtPoint({30, 30}), rgba(kGreen)));
        // The corner lies outside the circle: white when clipped, the picture when not.
        EXPECT_EQ(near(snapshot.pixelAtPoint({3, 3}), kWhite), clips) << clips;
    }
}

TEST_F(ControlDrawingTest, ATextViewsLinesAreClippedToItsTextArea) {
    // Eight lines: a view shows the whole lines that fit, and one lower than a single line
    // still shows its first line, cut to the text area rather than spilling over the view.
    struct Case {
        double height;
        int inkInside;  // at least this much ink within the view
    };
    // An 80-pt view must show at least 40 inked pixels. A 24-pt view needs none, because its case
    // only checks that nothing spills outside the text area.
    for (auto c : {Case{80, 40}, Case{24, 0}}) {
        auto root = whiteRoot(200, 200);
        auto text = std::make_shared<ui::TextView>(Rect(20, 20, 160, c.height));
        text->setFont(ui::Font::system(16));
        text->setText("一二三\n四五六\n七八九\n十一二\n三四五\n六七八\n九十一\n二三四");
        root->addSubview(text);
        root->layoutIfNeeded();
        auto snapshot = render::Renderer().draw(*root);
        // textRect is in the view's own coordinates, so the view's origin 20,20 moves it into the
        // root's.
        Rect area = text->textRect().offsetBy(20, 20);
        EXPECT_GE(inkWithin(snapshot, area, kWhite), c.inkInside) << c.height;
        // Nothing may be drawn below the text area, even though eight lines do not fit.
        EXPECT_EQ(inkWithin(snapshot, {0, area.maxY(), 200, 200 - area.maxY()}, kWhite), 0)
            << c.height;
        // Nothing may be drawn above the text area, which the top inset keeps clear.
        EXPECT_EQ(inkWithin(snapshot, {0, 0, 200, area.y()}, kWhite), 0) << c.height;
    }
}

// Text being composed is drawn as typed text is, with a line under it and under nothing else.
TEST_F(ControlDrawingTest, MarkedTextIsUnderlinedInAFieldAndInATextView) {
    ui::Font font = ui::Font::system(16);
    // The widths of the committed character and of the whole text bound the region the marked
    // letters take.
    double committed = ui::TextMeasurer::current().lineWidth("你", font);
    double all = ui::TextMeasurer::current().lineWidth("你hao", font);
    // Builds a field or a text view with the same font. It types either the whole text, or the
    // committed character followed by the same letters as marked text, so both drawings hold the
    // same characters.
    auto drawn = [&](bool marked, bool multiLine) {
        auto root = whiteRoot(200, 60);
        std::shared_ptr<ui::TextInput> input;
        if (multiLine) {
            auto view = std::make_shared<ui::TextView>(Rect(0, 0, 200, 60));
            view->setFont(font);
            root->addSubview(view);
            input = view;
        } else {
            auto field = std::make_shared<ui::TextField>(Rect(0, 0, 200, 60));
            field->setFont(font);
            root->addSubview(field);
            input = field;
        }
        input->typeText(marked ? "你" : "你hao");
        if (marked) input->setMarkedText("hao");
        root->layoutIfNeeded();
        return render::Renderer().draw(*root);
    };
    for (bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "text view" : "field");
        auto typed = drawn(false, multiLine), composing = drawn(true, multiLine);
        // A text view insets its text by kInsetSide, while a field draws from x 0.
        double left = multiLine ? ui::TextView::kInsetSide : 0;
        // Up to the end of the committed character both drawings must match, so marking changes
        // nothing before it.
        EXPECT_TRUE(sameWithin(typed, composing, {0, 0, left + committed, 60}))
            << "the committed text is drawn alike";
        // The region over the marked letters is shrunk by 1 pt on each side, keeping glyph edges
        // out. If the committed width were 16 and the whole 45, it spans x 17 to 44. It must
        // differ, which only the underline can cause.
        EXPECT_FALSE(
            sameWithin(typed, composing, {left + committed + 1, 0, all - committed - 2, 60}))
            << "the letters are underlined";
    }
}

TEST_F(ControlDrawingTest, AnImageViewWithoutAPictureOrWithABrokenOneDrawsNothing) {
    std::filesystem::path notPng = scratch / "broken.png";
    {
        std::ofstream out(notPng, std::ios::binary);
        // The length 24 is passed explicitly so the string keeps its embedded zero bytes, which
        // constructing from the literal alone would stop at. The fixed header is followed by text
        // that is not image data.
        out << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08", 24) << "garbage";
    }
    auto broken = ui::Image::fromFile(notPng);
    ASSERT_TRUE(broken);  // the header passes, the pixels do not
    // Each case covers a different kind of empty picture: no image at all, a blank one with a
    // size, and one that loads but cannot be decoded. Each must leave the view white.
    for (ui::ImagePtr image : {ui::ImagePtr(), ui::Image::blank({10, 10}, "blank"), broken}) {
        auto root = whiteRoot(50, 50);
        auto view = std::make_shared<ui::ImageView>(Rect(0, 0, 50, 50));
        view->setImage(image);
        root->addSubview(view);
        EXPECT_EQ(inkWithin(render::Renderer().draw(*root), {0, 0, 50, 50}, kWhite), 0);
    }
}

TEST_F(ControlDrawingTest, ADownloadedPictureIsDrawnFromItsBytes) {
    auto path = writeSolidPng("download.png", kRed, 4);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep the declaration from being read as a function declaration, and
    // the iterators read the whole file as raw bytes.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = ui::Image::fromData(bytes);
    ASSERT_TRUE(picture);
    auto root = whiteRoot(50, 50);
    auto view = std::make_shared<ui::ImageView>(Rect(0, 0, 50, 50));
    view->setImage(picture);
    root->addSubview(view);
    // One renderer draws both frames, so the second drawing must show the new picture even though
    // the renderer already drew the first.
    render::Renderer renderer;
    EXPECT_TRUE(near(renderer.draw(*root).pixelAtPoint({25, 25}), rgba(kRed)));
    // A new picture of the same kind replaces it.
    view->setImage(ui::Image::fromData(bytes));
    EXPECT_TRUE(near(renderer.draw(*root).pixelAtPoint({25, 25}), rgba(kRed)));
}

TEST_F(ControlDrawingTest, ASecureFieldDrawsDotsNeverItsText) {
    auto drawField = [&](const std::string& text, bool secure) {
        auto root = whiteRoot(200, 40);
        auto field = std::make_shared<ui::TextField>(Rect(0, 0, 200, 40));
        field->setText(text);
        field->setSecureTextEntry(secure);
        root->addSubview(field);
        return render::Renderer().draw(*root);
    };
    auto secure = drawField("secret12", true);
    auto plain = drawField("secret12", false);
    // Eight bullets for the eight characters of "secret12" are what the secure field should draw.
    auto dots = drawField("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022", false);
    Rect area(0, 0, 200, 40);
    EXPECT_GT(inkWithin(secure, area, kWhite), 20);
    // The secure field must differ from the plain text and match the bullets exactly.
    EXPECT_FALSE(sameWithin(secure, plain, area));
    EXPECT_TRUE(sameWithin(secure, dots, area));
}

TEST_F(ControlDrawingTest, AnEmptyFieldShowsItsPlaceholderInGrey) {
    auto root = whiteRoot(200, 40);
    auto field = std::make_shared<ui::TextField>(Rect(0, 0, 200, 40));
    field->setPlaceholder("手机号码");
    field->setTextColor(Color::black());
    root->addSubview(field);
    auto snapshot = render::Renderer().draw(*root);
    EXPECT_GT(inkWithin(snapshot, {0, 0, 200, 40}, kWhite), 50);
    // The placeholder is drawn in a light grey, never in the text colour, so no black may appear.
    EXPECT_TRUE(hasInkOf(snapshot, {0, 0, 200, 40}, Color::rgb(199, 199, 205), 12));
    EXPECT_FALSE(hasInkOf(snapshot, {0, 0, 200, 40}, Color::black(), 30));

    field->setText("138");
    auto typed = render::Renderer().draw(*root);
    // Once text is typed, the placeholder gives way to text in the text colour.
    EXPECT_TRUE(hasInkOf(typed, {0, 0, 200, 40}, Color::black(), 30));
}

TEST_F(ControlDrawingTest, AFieldsTextIsClippedToItsTextRect) {
    auto root = whiteRoot(300, 40);
    auto field = std::make_shared<ui::TextField>(Rect(0, 0, 100, 40));
    // The text is far wider than the 100-pt field and the root is 300 wide, so any overflow would
    // show past x 101.
    field->setText("一二三四五六七八九十一二三四五六七八九十");
    root->addSubview(field);
    auto snapshot = render::Renderer().draw(*root);
    EXPECT_GT(inkWithin(snapshot, {0, 0, 100, 40}, kWhite), 50);
    EXPECT_EQ(inkWithin(snapshot, {101, 0, 199, 40}, kWhite), 0);
}

TEST_F(ControlDrawingTest, APageControlHighlightsTheCurrentDot) {
    auto root = std::make_shared<View>(Rect(0, 0, 100, 40));
    // A black root lets the coloured dots show, and ink is measured against black here.
    root->setBackgroundColor(Color::black());
    auto dots = std::make_shared<ui::PageControl>(Rect(0, 0, 100, 40));
    dots->setNumberOfPages(3);
    dots->setCurrentPage(1);
    dots->setCurrentPageIndicatorTintColor(kRed);
    dots->setPageIndicatorTintColor(kGreen);
    root->addSubview(dots);
    auto snapshot = render::Renderer().draw(*root);
    // Three 7-pt dots 9 pt apart, centred: at x = 30.5, 50 and 69.5.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({50, 20}), rgba(kRed)));
    // 34 lies inside the left dot, which spans 27 to 34.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({34, 20}), rgba(kGreen)));
    // 66 lies inside the right dot, which spans 66 to 73.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({66, 20}), rgba(kGreen)));
    // 42 lies in the gap between the first and middle dots.
    EXPECT_TRUE(near(snapshot.pixelAtPoint({42, 20}), rgba(Color::black())));

    dots->setNumberOfPages(1);
    // A single page with hidesForSinglePage set must draw no dots at all.
    dots->setHidesForSinglePage(true);
    EXPECT_EQ(inkWithin(render::Renderer().draw(*root), {0, 0, 100, 40}, rgba(Color::black())), 0);
}

TEST_F(ControlDrawingTest, ASwitchShowsItsTintWhenOnAndWhiteWhenOff) {
    auto root = whiteRoot(60, 40);
    auto toggle = std::make_shared<ui::Switch>(Rect(0, 0, 51, 31));
    toggle->setOnTintColor(kGreen);
    root->addSubview(toggle);
    auto off = render::Renderer().draw(*root);
    // Off, the switch shows no tint anywhere and is white at 38,15.
    EXPECT_TRUE(near(off.pixelAtPoint({38, 15}), kWhite, 10));
    EXPECT_FALSE(hasInkOf(off, {0, 0, 51, 31}, kGreen, 20));
    toggle->setOn(true);
    auto on = render::Renderer().draw(*root);
    EXPECT_TRUE(near(on.pixelAtPoint({8, 15}), rgba(kGreen)));
    // On, the tint fills the left side at 8,15, while 38,15 stays white because the knob now sits
    // there.
    EXPECT_TRUE(near(on.pixelAtPoint({38, 15}), kWhite, 10));  // the knob moved right
}

TEST_F(ControlDrawingTest, ASpinnerIsKnownByItsTypeNotByItsName) {
    // The painters go by a view's class: a spinner turns whatever its name, and a plain view
    // that happens to bear the spinner's outlet name draws nothing.
    auto root = std::make_shared<View>(Rect(0, 0, 80, 40));
    root->setBackgroundColor(Color::black());
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(Rect(0, 0, 37, 37));
    spinner->setName("spinner");
    auto namesake = std::make_shared<View>(Rect(40, 0, 37, 37));
    namesake->setName("activityIndicator");
    root->addSubview(spinner);
    root->addSubview(namesake);
    auto snapshot = render::Renderer().draw(*root);
    const Pixel black = rgba(Color::black());
    // The spinner draws on black whatever its name, so its frame must hold ink.
    EXPECT_GT(inkWithin(snapshot, spinner->frame(), black), 50);
    // The plain view has no background colour, so the outlet name alone must not make it draw.
    EXPECT_EQ(inkWithin(snapshot, namesake->frame(), black), 0);
}

TEST_F(ControlDrawingTest, AnAppsSubclassOfAControlDrawsAsThatControl) {
    // A subclass with its own typeName must still be drawn by the label painter.
    struct Badge : ui::Label {
        std::string typeName() const override { return "Badge"; }
    };
    auto root = whiteRoot();
    auto badge = std::make_shared<Badge>();
    badge->setFrame(Rect(20, 20, 120, 30));
    badge->setText("会员登录 Sign in");
    badge->setTextColor(Color::black());
    root->addSubview(badge);
    auto snapshot = render::Renderer().draw(*root);
    EXPECT_GT(inkWithin(snapshot, badge->frame(), kWhite), 100);
}
