#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Control;
class Image;
class View;

// What a person finds in a view, for whoever reads the screen without eyes: the test driver
// and the program's scripts. Each control describes itself (View::describe, in the control's
// own source), so the reader only walks the tree and a new control needs no change there.
enum class ViewKind {
    None,
    Label,
    Button,
    Field,
    Row,
    Image,
    Switch,
    Progress,  // the progress overlay's spinner, which covers the view under it
    Toast,     // a progress overlay's text alone, which blocks nothing and goes by itself
    Picker,    // a picker's wheels: their rows, the selected one marked
    Date,      // a date picker: the date it shows
    Pages,     // a page indicator: which page of how many
    Pager,     // a paging scroll view: the picture of the page shown
    Page,      // a web page: the first lines of its text in sight
    Map,       // a map: the region it shows
    Pin,       // a mark on a map: its title
    Refresh,   // a pull control of a list: what it says now
};

struct ViewDescription {
    // How the reader treats the views inside this one.
    enum class Inside {
        Walk,   // read them as elements of their own
        Skip,   // they are part of this one (a button's title label) or not shown
        Parts,  // their texts, in reading order, are this one's parts (a table row)
    };
    // What a tap on it does; the driver taps by text only what Acts, or, for what TakesNone,
    // the first view holding it that Acts. Acts: it takes the tap and something happens (an
    // enabled control, a row, a caption or plain view with a tap recogniser); Disabled: a
    // control that keeps taps and does nothing while disabled; TakesNone: the touch goes on to
    // what holds it (a caption, a plain view); Never: an element worked otherwise, which keeps
    // the touch (a picker's wheels turn, a date picker's too).
    enum class Tap { Acts, Disabled, TakesNone, Never };

    ViewKind kind = ViewKind::None;  // None: no element of its own
    std::string text;                // its words as one line ("" for a picture)
    std::string imageName;           // the named picture it shows
    // Further texts that find it (a field's placeholder and text); a row's come after the
    // texts of what it holds.
    std::vector<std::string> parts;
    // The words a person reads in it (a field: its text, dots for secure entry, else its
    // placeholder); a row reads as its parts.
    std::vector<std::string> readable;
    Inside inside = Inside::Walk;
    Tap tap = Tap::Never;
};

// "label", "button", "field", "row", "image", "switch", "progress", "toast", "picker", "date",
// "pages", "pager", "page", "map", "pin", "refresh" ("view" for None).
const char* kindName(ViewKind kind);

// Acts when an enabled tap recogniser is on the view, else TakesNone: how a caption or a
// picture answers a tap.
ViewDescription::Tap tapOfCaption(const View& view);

// Acts when the control is enabled, else Disabled.
ViewDescription::Tap tapWhenEnabled(const Control& control);

// The name of a picture, "" for none (a downloaded picture has no name of its own).
std::string imageNameOf(const std::shared_ptr<const Image>& image);

// What an input method is composing, after the text a field reads as: ' (composing "…")'.
std::string composingSuffix(const std::string& marked);

}  // namespace ui
