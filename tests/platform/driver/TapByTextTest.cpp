// A tap by text lands where the text shows and reaches what takes taps there, as a person's
// finger would; when nothing there takes it, the tap fails with the reason and nothing happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformStateGuard.h"
#include "driver/UiDriver.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/DatePicker.h"
#include "ui/FirstResponder.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/PageControl.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TextField.h"
#include "ui/TextMeasurer.h"
#include "ui/TextView.h"
#include "ui/Window.h"

using namespace ui;
using driver::UiDriver;

namespace {

// One of each control on a form, and a list whose rows hold a caption, a switch of their own
// and a button that shows only a picture (a delete button slid in from the edge). Everything
// a tap does is written down.
class ControlsScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    // Each tap that reaches an action, a recogniser or a row selection appends a word here; tests
    // clear it before each case.
    std::vector<std::string> done;
    // rowSwitch is set each time row 1's cell is built, so it refers to the switch of the most
    // recently built cell for that row.
    std::shared_ptr<Switch> mailSwitch, rowSwitch, lockedSwitch;
    std::shared_ptr<TextField> field;
    std::shared_ptr<TextView> note;
    std::shared_ptr<PageControl> pages;
    std::shared_ptr<DatePicker> date;
    std::shared_ptr<TableView> table;
    std::shared_ptr<View> box;

    // The table is given this screen as its data source and delegate, and root also holds it as a
    // subview. Clearing both pointers first keeps the table from calling into a screen that is
    // being destroyed.
    ~ControlsScreen() override {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }

    // Every section has three rows; row 0 uses the cell's own label, and rows 1 and 2 add their
    // views to the content view.
    int numberOfRows(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath p) override {
        auto cell = std::make_shared<TableViewCell>();
        auto content = cell->contentView();
        if (p.row == 0) cell->textLabel()->setText("上海");
        if (p.row == 1) {
            // Row 1 holds a caption and a switch of its own. Its caption selects the row, while
            // the switch acts by itself.
            content->addSubview(label("开具发票", {15, 7, 100, 30}));
            rowSwitch = std::make_shared<Switch>(Rect{250, 6, 51, 31});
            rowSwitch->setName("invoiceSwitch");
            rowSwitch->addAction(ControlEvent::ValueChanged, note_("row switch"));
            content->addSubview(rowSwitch);
        }
        if (p.row == 2) {
            content->addSubview(label("工位 3F-A01", {15, 7, 150, 30}));
            // Row 2's button has only a background image, so it is reached by the image's name
            // "btn_del_icon".
            auto remove = std::make_shared<Button>(Rect{260, 0, 52, 44});
            remove->setBackgroundImage(Image::blank({52, 44}, "btn_del_icon"));
            remove->addAction(ControlEvent::TouchUpInside, note_("delete"));
            content->addSubview(remove);
        }
        return cell;
    }
    void didSelectRow(TableView&, IndexPath p) override {
        done.push_back("row " + std::to_string(p.row));
    }

protected:
    void loadView() override {
        // The controls sit in rows at y 10, 50, 90, 130 and 170, with the table from y 280. No two
        // frames overlap, so a tap by text lands only on the view that shows it.
        auto root = View::make(Rect(0, 0, 320, 504));
        auto button = std::make_shared<Button>(Rect{10, 10, 140, 30});
        button->setTitle("提交");
        button->addAction(ControlEvent::TouchUpInside, note_("submit"));
        root->addSubview(button);
        // A button with only an image; the tests tap it by the image's name.
        auto picture = std::make_shared<Button>(Rect{170, 10, 30, 30});
        picture->setImage(Image::blank({30, 30}, "btn_share_icon"));
        picture->addAction(ControlEvent::TouchUpInside, note_("share"));
        root->addSubview(picture);
        // Disabled, so a tap by its title is refused and "disabled button" is never recorded.
        auto off = std::make_shared<Button>(Rect{210, 10, 100, 30});
        off->setTitle("已停用");
        off->setEnabled(false);
        off->addAction(ControlEvent::TouchUpInside, note_("disabled button"));
        root->addSubview(off);

        mailSwitch = std::make_shared<Switch>(Rect{10, 50, 51, 31});
        mailSwitch->setName("mailSwitch");
        mailSwitch->addAction(ControlEvent::ValueChanged, note_("switch"));
        root->addSubview(mailSwitch);
        // Disabled and without an action: the tests expect taps on it to be refused by the driver.
        lockedSwitch = std::make_shared<Switch>(Rect{80, 50, 51, 31});
        lockedSwitch->setName("lockedSwitch");
        lockedSwitch->setEnabled(false);
        root->addSubview(lockedSwitch);
        field = std::make_shared<TextField>(Rect{150, 50, 160, 30});
        field->setPlaceholder("姓名");
        root->addSubview(field);

        // A label does not take taps by itself; the recogniser is what lets a tap on "更多" be
        // reached.
        auto more = label("更多", {10, 90, 60, 30});
        more->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
            [this](GestureRecognizer&) { done.push_back("more"); }));
        root->addSubview(more);
        auto banner = std::make_shared<ImageView>(Rect{80, 90, 60, 30});
        banner->setImage(Image::blank({60, 30}, "banner_1"));
        banner->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
            [this](GestureRecognizer&) { done.push_back("banner"); }));
        root->addSubview(banner);
        root->addSubview(label("说明", {150, 90, 60, 30}));
        // A caption on a card that takes the taps on what it holds.
        box = std::make_shared<View>(Rect{220, 90, 90, 30});
        box->addSubview(label("详情", {0, 0, 90, 30}));
        box->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
            [this](GestureRecognizer&) { done.push_back("card"); }));
        root->addSubview(box);

        note = std::make_shared<TextView>(Rect{10, 130, 140, 40});
        note->setText("备注");
        root->addSubview(note);
        pages = std::make_shared<PageControl>(Rect{170, 130, 140, 30});
        pages->setNumberOfPages(3);
        root->addSubview(pages);
        // Mode Date; the tests expect taps on the picker to be refused, since a date is not worked
        // by taps.
        date = std::make_shared<DatePicker>(Rect{0, 170, 320, 100});
        date->setDatePickerMode(DatePickerMode::Date);
        root->addSubview(date);

        table = std::make_shared<TableView>(Rect(0, 280, 320, 200));
        table->setDataSource(this);
        table->setDelegate(this);
        root->addSubview(table);
        setView(root);
    }

private:
    // Shared helper that makes the captions used in loadView and in the rows.
    static std::shared_ptr<Label> label(const std::string& text, Rect frame) {
        auto caption = std::make_shared<Label>(frame);
        caption->setText(text);
        return caption;
    }
    // The action captures what by value, so each control records its own word.
    Control::Action note_(std::string what) {
        return [this, what](Control&) { done.push_back(what); };
    }
};

}  // namespace

class TapByTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed measurer is set before any view is built, so the text sizes and the frames
        // that depend on them are the same on every run.
        TextMeasurer::setCurrent(std::make_shared<FixedTextMeasurer>());
        screen = std::make_shared<ControlsScreen>();
        window = Window::make();
        // The screen sits inside a navigation controller, and the window is made key and laid out
        // before any test taps.
        window->setRootViewController(NavigationController::make(screen));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    PlatformStateGuard state;  // first made, last gone
    std::shared_ptr<ControlsScreen> screen;
    std::shared_ptr<Window> window;
    UiDriver ui;  // over the key window
};

TEST_F(TapByTextTest, EachControlTappedByItsTextDoesWhatAPersonsTapDoes) {
    struct Case {
        const char* text;
        std::vector<std::string> done;
        std::function<bool(ControlsScreen&)> holds = nullptr;  // what else the tap changed
    };
    // The two mailSwitch cases depend on their order: the first tap turns the switch on, so its
    // text then reads "on", and the second tap turns it off.
    const Case cases[] = {
        {"提交", {"submit"}},
        {"btn_share_icon", {"share"}, nullptr},
        {"mailSwitch: off", {"switch"}, [](ControlsScreen& s) { return s.mailSwitch->isOn(); }},
        {"mailSwitch: on", {"switch"}, [](ControlsScreen& s) { return !s.mailSwitch->isOn(); }},
        {"姓名", {}, [](ControlsScreen& s) { return s.field->isFirstResponder(); }},
        {"备注", {}, [](ControlsScreen& s) { return s.note->isFirstResponder(); }},
        {"1 of 3", {}, [](ControlsScreen& s) { return s.pages->currentPage() == 1; }},
        {"更多", {"more"}},
        {"banner_1", {"banner"}},
        {"详情", {"card"}},
        // In a row: its caption selects the row, its own switch and button act themselves.
        {"上海", {"row 0"}},
        {"开具发票", {"row 1"}},
        {"invoiceSwitch: off",
         {"row switch"},
         [](ControlsScreen& s) { return s.rowSwitch->isOn(); }},
        {"btn_del_icon", {"delete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        screen->done.clear();
        // Focus from an earlier case is given up, so each first-responder check sees only this
        // case's tap.
        FirstResponder::resignCurrent();
        auto tapped = ui.tapText(c.text);
        ASSERT_TRUE(tapped) << tapped.error().reason << "\n" << ui.screenAsText();
        EXPECT_EQ(screen->done, c.done);
        if (c.holds) EXPECT_TRUE(c.holds(*screen));
    }
}

TEST_F(TapByTextTest, ATextOnWhatTakesNoTapFailsWithTheReasonAndTapsNothing) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // The first part of the picker's own description is used, so the case matches whatever the
    // picker shows when the test runs.
    const std::string day = screen->date->describe().parts.at(0);
    const Case cases[] = {
        {"说明", "\"说明\" is shown only by a label that takes no taps"},
        {"已停用", "\"已停用\" is shown only by a disabled button"},
        {"lockedSwitch: off", "\"lockedSwitch: off\" is shown only by a disabled switch"},
        {day, "\"" + day + "\" is shown only by a date, which is not worked by taps"},
        {"北京", "nothing visible shows \"北京\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        screen->done.clear();
        auto tapped = ui.tapText(c.text);
        ASSERT_FALSE(tapped);
        // Only part of the reason is matched, and done must stay empty: a refused tap does
        // nothing.
        EXPECT_NE(tapped.error().reason.find(c.reason), std::string::npos) << tapped.error().reason;
        EXPECT_TRUE(screen->done.empty());
    }
}

TEST_F(TapByTextTest, ATapOnAViewReachesWhatTakesItOrFails) {
    // A caption's tap goes to what holds it.
    auto caption = screen->box->subviews().front();
    // The caption takes no taps itself, but the box holding it does, so the tap records "card".
    ASSERT_TRUE(ui.tap(caption));
    EXPECT_EQ(screen->done, std::vector<std::string>{"card"});

    // A view that takes no tap, inside nothing that does.
    auto plain = std::make_shared<Label>(Rect{10, 480, 100, 20});
    plain->setText("版本 2.1");
    screen->view()->addSubview(plain);
    auto refused = ui.tap(plain);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().reason.find("takes no taps, nor does anything holding it"),
              std::string::npos)
        << refused.error().reason;

    // A finger on the middle of the list's second row lands on its switch, not on the row.
    auto switchRow = screen->table->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(switchRow);
    // Moving the switch to x 130–181 and y 6–37 puts it over the row's middle, at 160 by 22 in a
    // 320-wide, 44-high cell, so a tap there hits the switch first.
    screen->rowSwitch->setFrame({130, 6, 51, 31});
    screen->done.clear();
    // The tap on the row is refused, with the reason naming the switch, rather than landing on the
    // switch.
    auto covered = ui.tap(switchRow);
    ASSERT_FALSE(covered);
    EXPECT_NE(covered.error().reason.find("reaches Switch \"invoiceSwitch\" first"),
              std::string::npos)
        << covered.error().reason;
    EXPECT_TRUE(screen->done.empty());
}
