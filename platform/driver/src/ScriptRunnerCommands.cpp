// The built-in commands of the script language: what each takes and what it does.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "DriverText.h"
#include "Remembered.h"
#include "driver/ScriptRunner.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/Application.h"

namespace driver {

using foundation::Error;
using foundation::Result;
using Kind = ScriptArgument::Kind;

namespace {

Error fail(std::string reason) {
    return {"", 0, std::move(reason)};
}

// The whole word must parse as a finite double: "1.5" passes, while "1.5s" and "nan" fail;
// from_chars also refuses a leading '+' and always reads '.' as the decimal point.
std::optional<double> number(const std::string& word) {
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// An exact count of bare words that all parse, as in tap 10 20.
bool takesNumbers(const ScriptCommand& command, size_t count) {
    if (command.arguments.size() != count) return false;
    for (auto& a : command.arguments) {
        if (a.kind != Kind::Word || !number(a.value)) return false;
    }
    return true;
}

// A check that accepts exactly one of the listed forms; `usage` names them for the reason.
ScriptRunner::Check forms(std::vector<std::vector<Kind>> accepted, std::string usage) {
    return [accepted = std::move(accepted),
            usage = std::move(usage)](const ScriptCommand& command) -> std::optional<std::string> {
        // Only kinds are compared, never values, and the first form with the same length and kinds
        // accepts.
        for (auto& form : accepted) {
            bool same = form.size() == command.arguments.size();
            for (size_t i = 0; same && i < form.size(); ++i) {
                same = command.arguments[i].kind == form[i];
            }
            if (same) return std::nullopt;
        }
        // The reason names the command, e.g. clear takes @name.
        return command.name + " takes " + usage;
    };
}

// The empty form, which accepts a command with no arguments.
const std::vector<Kind> kNothing{};

ScriptRunner::Check noArguments() {
    return forms({kNothing}, "no arguments");
}

// Only these exact lowercase words are accepted: "Left" is refused.
std::optional<SwipeDirection> direction(const std::string& word) {
    if (word == "left") return SwipeDirection::Left;
    if (word == "right") return SwipeDirection::Right;
    if (word == "up") return SwipeDirection::Up;
    if (word == "down") return SwipeDirection::Down;
    return std::nullopt;
}

// `expect` and `expect-not`: whether the named view, or a text holding the words, is shown.
ScriptRunner::Action expectShown(bool wanted) {
    // A Name is looked up in the driver, and a text matches when it appears inside any visible
    // text, so expect "Save" passes when "Save draft" is shown.
    return [wanted](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
        const auto& argument = c.arguments[0];
        if (argument.kind == Kind::Name) {
            auto found = r.driver().find(argument.value);
            if (found && !wanted) return fail("@" + argument.value + " is on the screen");
            // When the view is missing, the driver's own reason is passed on.
            if (!found && wanted) return fail(found.error().reason);
            return {};
        }
        std::optional<std::string> holder;
        for (auto& text : r.driver().visibleTexts()) {
            if (text.find(argument.value) != std::string::npos) {
                holder = text;
                break;
            }
        }
        if (holder && !wanted) {
            // The reason quotes the holding text when it differs, e.g. "Save" is on the screen (in
            // "Save draft").
            return fail(inQuotes(argument.value) + " is on the screen" +
                        (*holder == argument.value ? "" : " (in " + inQuotes(*holder) + ")"));
        }
        if (!holder && wanted) return fail(inQuotes(argument.value) + " is not on the screen");
        return {};
    };
}

}  // namespace

// addCommand replaces by name, so a later group here would override a same-named command from an
// earlier one; the camera command is not among these.
void ScriptRunner::addBuiltInCommands() {
    addTouchCommands();
    addTypingCommands();
    addWaitCommand();
    addExpectations();
    addOutputCommands();
    addApplicationCommands();
    addPickerAndBannerCommands();
    addListAndMapCommands();
    addRememberCommand();
}

// tap, menu, back, swipe, swipe-row.
void ScriptRunner::addTouchCommands() {
    addCommand(
        "tap",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            // The three shapes: a text, a @name, or two numbers X Y.
            if (c.takes({Kind::Text}) || c.takes({Kind::Name}) || takesNumbers(c, 2)) return {};
            return "tap takes \"TEXT\", @name or X Y";
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            auto& a = c.arguments;
            if (a[0].kind == Kind::Text) return r.driver().tapText(a[0].value);
            if (a[0].kind == Kind::Name) return r.driver().tap(a[0].value);
            // The number parses cannot fail here because check has already passed takesNumbers;
            // the point result is reduced to success.
            auto tapped = r.driver().tapPoint({*number(a[0].value), *number(a[1].value)});
            if (!tapped) return tapped.error();
            return {};
        });

    addCommand("menu", forms({{Kind::Text}}, "\"ROW\""),
               [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   // The menu button sits on the left of every tab root's navigation bar; the
                   // menu slides in before its rows can be tapped.
                   if (auto opened = r.driver().tapLeftBarButton(); !opened) {
                       return fail("cannot open the side menu: " + opened.error().reason);
                   }
                   // Waits for the slide-in to finish before the row is looked for.
                   if (auto settled = r.driver().settle(r.options().settleLimit); !settled) {
                       return settled;
                   }
                   return r.driver().tapRow(c.arguments[0].value);
               });

    addCommand("back", noArguments(),
               [](const ScriptCommand&, ScriptRunner& r) { return r.driver().goBack(); });

    addCommand(
        "swipe",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            bool shape = c.takes({Kind::Word}) || c.takes({Kind::Word, Kind::Name});
            // Short-circuiting means arguments[0] is read only when the shape check has passed.
            if (!shape || !direction(c.arguments[0].value)) {
                return "swipe takes left, right, up or down and optionally an @name";
            }
            return {};
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            std::shared_ptr<ui::View> view;
            // Without a @name, view stays null when it is passed to swipe.
            if (c.arguments.size() == 2) {
                auto found = r.driver().find(c.arguments[1].value);
                if (!found) return found.error();
                view = found.value();
            }
            return r.driver().swipe(*direction(c.arguments[0].value), view);
        });

    addCommand(
        "swipe-row",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            bool shape = c.takes({Kind::Text}) || c.takes({Kind::Text, Kind::Word});
            // A second word may only be left or right.
            if (!shape || (c.arguments.size() == 2 && c.arguments[1].value != "left" &&
                           c.arguments[1].value != "right")) {
                return "swipe-row takes \"ROW\" and optionally left or right";
            }
            return {};
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            // Far enough to open or close a row's menu, short of the end of its slide.
            constexpr double kRowDrag = 100;
            // Left is the default, giving a negative drag: swipe-row "Mail" drags by -100, and
            // swipe-row "Mail" right by 100.
            bool right = c.arguments.size() == 2 && c.arguments[1].value == "right";
            return r.driver().dragRow(c.arguments[0].value, right ? kRowDrag : -kRowDrag);
        });
}

// type, clear, return.
void ScriptRunner::addTypingCommands() {
    addCommand("type",
               forms({{Kind::Name, Kind::Text}, {Kind::Text, Kind::Text}},
                     "@name \"TEXT\" or \"PLACEHOLDER\" \"TEXT\""),
               [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   auto& a = c.arguments;
                   // Starts as an Error and is set by one of the two branches; the count typed is
                   // not used.
                   Result<size_t> typed = Error{};
                   if (a[0].kind == Kind::Name) {
                       typed = r.driver().type(a[0].value, a[1].value);
                   } else {
                       // In the text form, the first argument is a placeholder that findField uses
                       // to find the field.
                       auto field = r.driver().findField(a[0].value);
                       if (!field) return field.error();
                       typed = r.driver().typeInto(field.value(), a[1].value);
                   }
                   if (!typed) return typed.error();
                   return {};
               });

    addCommand("clear", forms({{Kind::Name}}, "@name"),
               [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   auto cleared = r.driver().clear(c.arguments[0].value);
                   if (!cleared) return cleared.error();
                   return {};
               });

    addCommand("return", noArguments(),
               [](const ScriptCommand&, ScriptRunner& r) { return r.driver().pressReturn(); });
}

// wait: lets time pass on the loop's clock (or the program's own way).
void ScriptRunner::addWaitCommand() {
    addCommand(
        "wait",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            // Zero is allowed and negatives are refused, so the action can assume a number of 0 or
            // more.
            if (!c.takes({Kind::Word}) || !number(c.arguments[0].value) ||
                *number(c.arguments[0].value) < 0) {
                return "wait takes a number of seconds (0 or more)";
            }
            return {};
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            double seconds = *number(c.arguments[0].value);
            // A wait hook in the options takes the place of advancing the main run loop.
            if (r.options().wait) {
                r.options().wait(seconds);
            } else {
                foundation::RunLoop::main().advance(seconds);
            }
            return {};
        });
}

// expect, expect-not, expect-title, expect-alert.
void ScriptRunner::addExpectations() {
    addCommand("expect", forms({{Kind::Text}, {Kind::Name}}, "\"TEXT\" or @name"),
               expectShown(true));
    addCommand("expect-not", forms({{Kind::Text}, {Kind::Name}}, "\"TEXT\" or @name"),
               expectShown(false));

    addCommand("expect-title", forms({{Kind::Text}}, "\"TEXT\""),
               [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   std::string title = r.driver().title();
                   // The title must match exactly, unlike expect, which matches part of a text.
                   if (title == c.arguments[0].value) return {};
                   return fail("the title is " + inQuotes(title) + ", not " +
                               inQuotes(c.arguments[0].value));
               });

    addCommand("expect-alert", forms({kNothing, {Kind::Text}}, "nothing or \"TEXT\""),
               [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
                   auto alert = r.driver().topAlert();
                   if (!alert) return fail("no alert is shown");
                   // With no argument, any shown alert passes; with a text, that text must appear
                   // in the alert's title or message.
                   if (c.arguments.empty()) return {};
                   const std::string& text = c.arguments[0].value;
                   if (alert->title.find(text) != std::string::npos ||
                       alert->message.find(text) != std::string::npos) {
                       return {};
                   }
                   return fail("the alert (" + inQuotes(alert->title) + ", " +
                               inQuotes(alert->message) + ") does not show " + inQuotes(text));
               });
}

// remember.
void ScriptRunner::addRememberCommand() {
    addCommand(
        kRemember,
        [](const ScriptCommand& c) -> std::optional<std::string> {
            // NAME may use only ASCII letters, digits and _, checked on unsigned char so bytes
            // above 0x7F are refused rather than passed to isalnum as negative values.
            bool plain =
                c.takes({Kind::Word, Kind::Name}) &&
                std::all_of(c.arguments[0].value.begin(), c.arguments[0].value.end(),
                            [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
            if (!plain) return "remember takes a NAME of letters, digits and _, and an @name";
            return {};
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            const std::string& name = c.arguments[1].value;
            auto found = r.driver().find(name);
            if (!found) return found.error();
            // The view's described text is stored under NAME, replacing any earlier value; an
            // empty text is refused so $NAME never expands to nothing.
            std::string text = found.value()->describe().text;
            if (text.empty()) return fail("@" + name + " shows no text to remember");
            r.remembered_[c.arguments[0].value] = text;
            return {};
        });
}

// screen, snapshot.
void ScriptRunner::addOutputCommands() {
    addCommand("screen", noArguments(), [](const ScriptCommand&, ScriptRunner& r) -> Result<void> {
        r.out() << r.driver().screenAsText() << std::flush;
        return {};
    });

    addCommand(
        "snapshot",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            // Case-sensitive and at least one character before .png: "a.png" passes, while ".png"
            // and "A.PNG" fail.
            if (!c.takes({Kind::Text})) return "snapshot takes \"FILE.png\"";
            const std::string& name = c.arguments[0].value;
            if (name.size() < 5 || name.substr(name.size() - 4) != ".png") {
                return "a snapshot is a PNG file: its name must end in .png";
            }
            return {};
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            // A missing snapshot hook fails only when the line plays, not at check time.
            if (!r.options().snapshot) return fail("this program cannot draw snapshots");
            std::filesystem::path file = c.arguments[0].value;
            // A relative name is placed under snapshotDirectory when one is set; absolute paths
            // are used as they are.
            if (file.is_relative() && !r.options().snapshotDirectory.empty()) {
                file = r.options().snapshotDirectory / file;
            }
            std::error_code error;
            // Folders that already exist are fine, and a bare file name has no parent, so error
            // stays clear.
            if (file.has_parent_path())
                std::filesystem::create_directories(file.parent_path(), error);
            if (error) {
                return fail("cannot make the folder " + file.parent_path().string() + ": " +
                            error.message());
            }
            auto written = r.options().snapshot(file);
            if (!written)
                return fail("cannot write " + file.string() + ": " + written.error().describe());
            return {};
        });
}

// foreground, background, open-url.
void ScriptRunner::addApplicationCommands() {
    addCommand("foreground", noArguments(),
               [](const ScriptCommand&, ScriptRunner&) -> Result<void> {
                   auto& application = ui::Application::shared();
                   // Only Background may go to the foreground and only Active may go to the
                   // background; any other state fails.
                   if (application.state() != ui::ApplicationState::Background) {
                       return fail("the application is not in the background");
                   }
                   application.enterForeground();
                   return {};
               });
    addCommand("background", noArguments(),
               [](const ScriptCommand&, ScriptRunner&) -> Result<void> {
                   auto& application = ui::Application::shared();
                   if (application.state() != ui::ApplicationState::Active) {
                       return fail("the application is not active in the foreground");
                   }
                   application.enterBackground();
                   return {};
               });

    addCommand(
        "open-url",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            // An empty URL is refused at check time, before anything plays.
            if (!c.takes({Kind::Text}) || c.arguments[0].value.empty()) {
                return "open-url takes \"URL\"";
            }
            return {};
        },
        [](const ScriptCommand& c, ScriptRunner&) -> Result<void> {
            if (!ui::Application::shared().openURL(c.arguments[0].value)) {
                return fail("the application did not take the URL " +
                            inQuotes(c.arguments[0].value));
            }
            return {};
        });
}

}  // namespace driver
