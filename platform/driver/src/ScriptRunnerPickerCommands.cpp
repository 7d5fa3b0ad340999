// The script commands for pickers and banners: what each takes and what it does.
//
//   pick "ROW"              turns the shown picker to the row showing ROW
//   pick-date "2024-05-01"  turns the shown date picker to that day
//   pick-date +1            to the day that many days after today (the run loop's clock), for
//                           scripts played on any day against a gateway that books from today
//   tap-banner 2            pages the shown banner to its second page and taps it
//   tap-banner "b.jpg"      pages it on until it shows that picture, and taps it

#include <charconv>

#include "driver/ScriptRunner.h"
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "foundation/RunLoop.h"

namespace driver {

using foundation::Result;
using Kind = ScriptArgument::Kind;

namespace {

// A page number as written: a whole number from 1.
std::optional<int> pageNumber(const std::string& word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 1) return std::nullopt;
    return value;
}

// Days from today as written: "+" and a whole number up to ten years.
std::optional<int> daysFromToday(const std::string& word) {
    if (word.size() < 2 || word[0] != '+') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(word.data() + 1, word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value > 3660) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void ScriptRunner::addPickerAndBannerCommands() {
    addCommand(
        "pick",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({Kind::Text})) return {};
            return "pick takes \"ROW\"";
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            return r.driver().pick(c.arguments[0].value);
        });

    addCommand(
        "pick-date",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({Kind::Word}) && daysFromToday(c.arguments[0].value)) return {};
            if (!c.takes({Kind::Text})) return "pick-date takes \"yyyy-MM-dd\" or +DAYS";
            if (!foundation::DateFormatter("yyyy-MM-dd").parse(c.arguments[0].value)) {
                return "pick-date takes a day that exists, written \"yyyy-MM-dd\", not \"" +
                       c.arguments[0].value + "\"";
            }
            return {};
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            const auto& argument = c.arguments[0];
            if (argument.kind == Kind::Text) return r.driver().pickDate(argument.value);
            auto day = foundation::Calendar::addDays(foundation::RunLoop::main().clock().wallNow(),
                                                     *daysFromToday(argument.value));
            if (!day) {
                return foundation::Error{.reason = "pick-date " + argument.value +
                                                   " lies beyond the calendar's end"};
            }
            return r.driver().pickDate(foundation::DateFormatter("yyyy-MM-dd").format(*day));
        });

    addCommand(
        "tap-banner",
        [](const ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({Kind::Text})) return {};
            if (c.takes({Kind::Word}) && pageNumber(c.arguments[0].value)) return {};
            return "tap-banner takes a page number (1 is the first) or \"PICTURE\"";
        },
        [](const ScriptCommand& c, ScriptRunner& r) -> Result<void> {
            const auto& argument = c.arguments[0];
            if (argument.kind == Kind::Text) return r.driver().tapBannerPicture(argument.value);
            return r.driver().tapBanner(*pageNumber(argument.value));
        });
}

}  // namespace driver
