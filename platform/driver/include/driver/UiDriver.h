#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/UiElement.h"
#include "foundation/Result.h"
#include "ui/Geometry.h"
#include "ui/IndexPath.h"
#include "ui/NavigationBar.h"
#include "ui/TextField.h"
#include "ui/TextInput.h"
#include "ui/View.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace driver {

// The shown alert as a person reads it.
struct AlertInfo {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // in index order
};

// Which way a finger moves on a swipe.
enum class SwipeDirection { Left, Right, Up, Down };

// Drives the headless toolkit as a person would, for tests and the program's scripts.
//
// It reads what is visible in the window (views not hidden, within the window and their
// clipping ancestors) in reading order: top to bottom, then left to right. It acts through the
// window's touch dispatch at the centre of a view's visible part, so a hidden or covered view
// is not touched: the driver reports what covers it instead of tapping. Time moves only on the
// main run loop's clock (a tap takes 0.05 s of it). Every operation answers a value: what was
// found, or an Error whose reason says why not.
class UiDriver {
public:
    // Over a given window, or (without one) over the application's key window at each call.
    explicit UiDriver(std::shared_ptr<ui::Window> window = nullptr);

    std::shared_ptr<ui::Window> window() const;

    // Finding. By outlet name: the first visible view of that name (a hidden one is reported as
    // hidden). By text: the first visible button title, field text or placeholder, row text,
    // label or image name equal to `text`, in reading order; what can be touched comes before a
    // label with the same words, and a shown alert before everything.
    foundation::Result<std::shared_ptr<ui::View>> find(const std::string& name) const;
    foundation::Result<std::shared_ptr<ui::View>> findText(const std::string& text) const;
    template <class T>
    foundation::Result<std::shared_ptr<T>> findAs(const std::string& name) const {
        auto found = find(name);
        if (!found) return found.error();
        auto typed = std::dynamic_pointer_cast<T>(found.value());
        if (!typed) return fail("\"" + name + "\" is a " + found.value()->typeName());
        return typed;
    }
    // What a tap on `text` reaches: the first enabled button, bar button, table row (any of its
    // texts), field (text or placeholder), label or picture with a tap recogniser, or alert
    // button that shows `text` (title, text, placeholder or image name). The alert is searched
    // first, then the navigation bar, then the screen, each in reading order.
    foundation::Result<std::shared_ptr<ui::View>> findTappable(const std::string& text) const;
    // The first visible field with that placeholder.
    foundation::Result<std::shared_ptr<ui::TextField>> findField(
        const std::string& placeholder) const;
    // Everything visible, in reading order, without the navigation bar and the alert.
    std::vector<UiElement> elements() const;
    // Every text a person can read now: the screen's (a field shows its text, dots for secure
    // entry, or its placeholder when empty), the navigation bar's and the alert's.
    std::vector<std::string> visibleTexts() const;
    // The top screen's title as its navigation bar shows it (the controller's own title when a
    // title view stands in its place or there is no bar).
    std::string title() const;

    // Acting.
    foundation::Result<void> tap(const std::string& name);
    foundation::Result<void> tap(const std::shared_ptr<ui::View>& view);
    // Taps what findTappable finds.
    foundation::Result<void> tapText(const std::string& text);
    // A tap at a point of the window; answers the view that took it (null: nothing there).
    foundation::Result<std::shared_ptr<ui::View>> tapPoint(ui::Point point);
    // Taps the first visible table row showing `text` (a side menu's row, say).
    foundation::Result<void> tapRow(const std::string& text);
    // The first button on the left of the top screen's navigation bar (a tab root's menu button).
    foundation::Result<void> tapLeftBarButton();
    // A drag across the middle of `view`'s visible part (the top screen when null), released
    // while moving, so swipe recognisers fire, scroll views scroll and pages turn.
    foundation::Result<void> swipe(SwipeDirection direction,
                                   const std::shared_ptr<ui::View>& view = nullptr);
    // --- Rows that slide open ---
    // Drags the first visible row showing `text` sideways by `dx` points (negative: to the
    // left) across its middle, the finger resting before it lifts, so a row with a menu behind
    // its content opens (left) or closes (right) and the list does not glide.
    foundation::Result<void> dragRow(const std::string& text, double dx);
    // --- end of rows that slide open ---

    // Taps the field or text view (it takes the keyboard) and types `text` one key press at a
    // time through its delegate; answers how many characters it accepted.
    foundation::Result<size_t> type(const std::string& fieldName, const std::string& text);
    // Taps the field or text view and presses the delete key until it is empty; answers how
    // many characters went. A delegate that refuses a deletion stops it with an Error.
    foundation::Result<size_t> clear(const std::string& fieldName);
    foundation::Result<size_t> typeInto(const std::shared_ptr<ui::TextField>& field,
                                        const std::string& text);
    // Key presses on whatever has the keyboard (a window's keyboard): characters, the delete
    // key, the return key (which asks the field's delegate).
    foundation::Result<size_t> typeKeys(const std::string& text);
    foundation::Result<void> deleteBackward();
    foundation::Result<void> pressReturn();
    // Text an input method is composing, shown marked in whatever has the keyboard until keys
    // type the chosen characters (empty: the composition ends).
    foundation::Result<void> setMarkedText(const std::string& text);
    // Scrolls the row into view and taps it.
    foundation::Result<void> selectRow(const std::string& tableName, ui::IndexPath indexPath);
    // A tap on the navigation bar's back button.
    foundation::Result<void> goBack();

    // Pickers and banners, as a person works them (UiDriverPickersAndBanners.cpp).
    //
    // Turns the first visible picker that has a row showing `text` to that row; its delegate
    // hears the choice.
    foundation::Result<void> pick(const std::string& text);
    // Turns the first visible date picker's wheels to the day `date` ("yyyy-MM-dd"), keeping its
    // time of day. A day outside its bounds cannot be reached: the wheels spring back and the
    // answer says which days can.
    foundation::Result<void> pickDate(const std::string& date);
    // The first visible paging scroll view (a banner): swipes it to its page `page` (1 = the
    // first) as its page indicator counts them, or as its content does without one, then taps
    // the page.
    foundation::Result<void> tapBanner(int page);
    // The same, swiping on until the page shows the picture `picture` (its image name, or the
    // file name of its address).
    foundation::Result<void> tapBannerPicture(const std::string& picture);

    // Lists that pull and maps (UiDriverListsAndMaps.cpp).
    //
    // Pulls the first visible list with a pull-to-refresh header (or the one of that outlet
    // name) down past its top and lets go, as a person refreshes a list.
    foundation::Result<void> pullToRefresh(const std::string& name = "");
    // Pulls the first visible list with a load-more footer (or the named one) up past its end
    // and lets go.
    foundation::Result<void> loadMore(const std::string& name = "");
    // Taps the first visible mark on a map whose title is `title`; it is selected and shows its
    // call-out.
    foundation::Result<void> tapPin(const std::string& title);
    // Taps the control on the right of that mark's call-out, tapping the mark first when its
    // call-out is not shown.
    foundation::Result<void> tapPinCallout(const std::string& title);
    // --- The camera ---
    // Draws `text` as a QR code in a 640 x 480 frame and hands it to the camera, as if the
    // member held the phone over the printed code; the capturing scanner decodes it while the
    // loop runs. Fails when no scanner is capturing or the text does not fit in a QR code.
    foundation::Result<void> showToCamera(const std::string& text);
    // --- end of the camera ---

    // The alert shown now, if any.
    std::optional<AlertInfo> topAlert() const;
    // Taps the shown alert's button with that title.
    foundation::Result<void> answerAlert(const std::string& buttonTitle);

    // The screen on top: from the window's root controller through the shown child of each
    // container and the top of each navigation stack.
    std::shared_ptr<ui::ViewController> topScreen() const;
    template <class T>
    std::shared_ptr<T> topScreenAs() const {
        return std::dynamic_pointer_cast<T>(topScreen());
    }

    // Runs the main loop until it settles; the error ("did not settle within 15 s: ...") says
    // what was still pending.
    foundation::Result<void> settle(double limitSeconds = 15);

    // The screen as text: the navigation bar on the first line ("[nav] 登录 [back] 主页
    // [right] 注册"), then one visible element a line in reading order, then the alert
    // ("[alert] 提示 | 是否确定登出 | [取消] [确定]").
    std::string screenAsText() const;

private:
    static foundation::Error fail(std::string reason) { return {"", 0, std::move(reason)}; }
    // The named field or text view, tapped to take the keyboard when it has not.
    foundation::Result<ui::TextInput*> focus(const std::string& fieldName);
    foundation::Result<std::shared_ptr<ui::Window>> requireWindow() const;
    std::optional<ui::Rect> visibleRect(const ui::View& view) const;
    std::shared_ptr<ui::View> coveringView(const ui::View& view, ui::Rect rect) const;
    std::shared_ptr<ui::View> buttonInRow(const ui::View& cell, const std::string& text) const;
    std::string navigationLine() const;
    std::shared_ptr<ui::NavigationBar> shownNavigationBar() const;
    foundation::Result<void> checkTouchable(const std::shared_ptr<ui::Window>& window,
                                            const std::shared_ptr<ui::View>& view,
                                            ui::Point point) const;

    // The first visible paging scroll view and where it stands.
    struct BannerState;
    foundation::Result<BannerState> banner() const;
    // One swipe of the banner, settled; where it stands then.
    foundation::Result<BannerState> swipeBanner(const BannerState& state, SwipeDirection direction);
    foundation::Result<void> tapShownPage(const BannerState& state);

    // A visible scroll view with a pull control at the top (or bottom) and where it shows.
    struct PullTarget;
    foundation::Result<PullTarget> pullTarget(const std::string& name, bool header) const;
    foundation::Result<std::shared_ptr<ui::View>> pin(const std::string& title) const;

    std::shared_ptr<ui::Window> window_;
};

}  // namespace driver
