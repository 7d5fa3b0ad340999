#pragma once

#include <memory>
#include <string>

#include "driver/ScreenReader.h"
#include "foundation/Result.h"
#include "ui/Geometry.h"
#include "ui/IndexPath.h"
#include "ui/TextField.h"
#include "ui/TextInput.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace driver {

// Which way a finger moves on a swipe.
enum class SwipeDirection { Left, Right, Up, Down };

// Drives the headless toolkit as a person would, for tests and the program's scripts: it finds
// what it acts on as its ScreenReader reads the screen.
//
// It acts through the window's touch dispatch at the centre of a view's visible part, so a
// hidden or covered view is not touched: the driver reports what covers it instead of tapping.
// Time moves only on the main run loop's clock (a tap takes 0.05 s of it). Every operation
// answers a value: what was done, or an Error whose reason says why not.
class UiDriver : public ScreenReader {
public:
    // Over a given window, or (without one) over the application's key window at each call.
    explicit UiDriver(std::shared_ptr<ui::Window> window = nullptr);

    // A tap on the middle of the view's visible part. It must reach what takes taps: the view,
    // or for a caption what holds it and takes them (ScreenReader::tapTaker); otherwise, or when
    // something else that takes taps lies under the finger, an Error says why and nothing is
    // tapped.
    foundation::Result<void> tap(const std::string& name);
    foundation::Result<void> tap(const std::shared_ptr<ui::View>& view);
    // Taps where findTapTarget says the text shows, under the same rule.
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
    // Drags the first visible row showing `text` sideways by `dx` points (negative: to the
    // left) across its middle, the finger resting before it lifts, so a row with a menu behind
    // its content opens (left) or closes (right) and the list does not glide.
    foundation::Result<void> dragRow(const std::string& text, double dx);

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

    // Taps the shown alert's button with that title.
    foundation::Result<void> answerAlert(const std::string& buttonTitle);

    // Runs the main loop until it settles; the error ("did not settle within 15 s: ...") says
    // what was still pending.
    foundation::Result<void> settle(double limitSeconds = 15);

private:
    // The named field or text view, tapped to take the keyboard when it has not.
    foundation::Result<ui::TextInput*> focus(const std::string& fieldName);
    foundation::Result<void> checkTouchable(const std::shared_ptr<ui::Window>& window,
                                            const std::shared_ptr<ui::View>& view,
                                            ui::Point point) const;
    // A tap at `point` on `view`, which `taker` (the view or one holding it) acts on; an Error,
    // and no tap, when the finger would land on something else that takes taps.
    foundation::Result<void> tapReaching(const std::shared_ptr<ui::Window>& window,
                                         const std::shared_ptr<ui::View>& view,
                                         const std::shared_ptr<ui::View>& taker, ui::Point point);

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
};

}  // namespace driver
