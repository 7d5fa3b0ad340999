#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/UiElement.h"
#include "foundation/Result.h"
#include "ui/Geometry.h"
#include "ui/NavigationBar.h"
#include "ui/TextField.h"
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

// Reads the headless toolkit's screen as a person does, for tests and the program's scripts.
//
// It reads what is visible in the window (views not hidden, within the window and their
// clipping ancestors and not covered by an opaque view drawn above them) in reading order: top
// to bottom, then left to right. Every search answers a value: what was found, or an Error whose
// reason says why not. UiDriver acts on what it finds.
class ScreenReader {
public:
    // Over a given window, or (without one) over the application's key window at each call.
    explicit ScreenReader(std::shared_ptr<ui::Window> window = nullptr);

    // The window read now.
    std::shared_ptr<ui::Window> window() const;

    // Finding. By outlet name: the first visible view of that name in reading order (the rows
    // of a list share their views' names; a hidden one is reported as hidden). By text: the first
    // visible button title, field text or placeholder, row text, label or image name equal to
    // `text`, in reading order; what can be touched comes before a label with the same words, and a
    // shown alert before everything.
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
    // What a tap on `text` reaches: the first element showing `text` (title, text, placeholder,
    // part or picture name) that takes taps, as its description says (ViewDescription::tap): a
    // button, bar button, switch, field, row, alert button, a label or picture with a tap
    // recogniser; or, for a caption that takes none, what holds it and does (a row for its
    // label). Inside a row the element showing `text` is meant (a switch or a button of its own,
    // found by its picture too) and the row only for a caption. The alert is searched first,
    // then the navigation bar, then the screen, each in reading order. Shown only by what takes
    // no tap (a disabled button, a switch read as a label, a caption nothing around takes):
    // an Error that says so.
    foundation::Result<std::shared_ptr<ui::View>> findTappable(const std::string& text) const;
    // Where a person taps `text`: the view that takes the tap (as findTappable) and the middle
    // of the visible part of what shows the text, in window coordinates.
    struct TapTarget {
        std::shared_ptr<ui::View> view;
        ui::Point point;
    };
    foundation::Result<TapTarget> findTapTarget(const std::string& text) const;
    // What takes a tap on `view`: the view itself when its description acts on taps, else the
    // first view holding it that does. An Error when a view on the way stops the touch without
    // acting (a disabled control, a picker) or nothing takes it.
    foundation::Result<std::shared_ptr<ui::View>> tapTaker(
        const std::shared_ptr<ui::View>& view) const;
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

    // The alert shown now, if any.
    std::optional<AlertInfo> topAlert() const;
    // The screen on top: from the window's root controller through the shown child of each
    // container and the top of each navigation stack.
    std::shared_ptr<ui::ViewController> topScreen() const;
    template <class T>
    std::shared_ptr<T> topScreenAs() const {
        return std::dynamic_pointer_cast<T>(topScreen());
    }

    // The screen as text: the navigation bar on the first line ("[nav] 登录 [back] 主页
    // [right] 注册"), then one visible element a line in reading order, then the alert
    // ("[alert] 提示 | 是否确定登出 | [取消] [确定]").
    std::string screenAsText() const;

protected:
    static foundation::Error fail(std::string reason) { return {"", 0, std::move(reason)}; }
    // The window, laid out; an Error when there is none.
    foundation::Result<std::shared_ptr<ui::Window>> requireWindow() const;
    // The part of `view` a person sees, in window coordinates; none when nothing of it shows.
    std::optional<ui::Rect> visibleRect(const ui::View& view) const;
    std::shared_ptr<ui::View> coveringView(const ui::View& view, ui::Rect rect) const;
    // The element inside a row that shows `text`, one that takes taps first; a row inside it
    // is searched in turn.
    std::optional<UiElement> elementInRow(const ui::View& row, const std::string& text) const;
    // Where a tap on `shown` goes, or why it goes nowhere.
    foundation::Result<TapTarget> tapTargetOf(const UiElement& shown) const;
    std::string navigationLine() const;
    std::shared_ptr<ui::NavigationBar> shownNavigationBar() const;

private:
    std::shared_ptr<ui::Window> window_;
};

}  // namespace driver
