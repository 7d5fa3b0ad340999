#pragma once

// A test's steps worked through the driver as a person works the screen, each followed by the
// main loop settling. A step that cannot be done fails the test with the driver's reason and the
// screen as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver/UiDriver.h"
#include "foundation/Result.h"
#include "foundation/RunLoop.h"

namespace testsupport {

inline void settleAfter(driver::UiDriver& driver, const foundation::Result<void>& step) {
    ASSERT_TRUE(step.ok()) << step.error().reason << "\n" << driver.screenAsText();
    std::string pending;
    EXPECT_TRUE(foundation::RunLoop::main().settle(10, &pending)) << pending;
}

// Taps what shows `text` (UiDriver::tapText).
inline void tapAndSettle(driver::UiDriver& driver, const std::string& text) {
    settleAfter(driver, driver.tapText(text));
}
// Taps the view of that outlet name.
inline void tapNamedAndSettle(driver::UiDriver& driver, const std::string& name) {
    settleAfter(driver, driver.tap(name));
}
// Taps `view` itself, for a control that has no outlet name or text of its own to find it by.
inline void tapViewAndSettle(driver::UiDriver& driver, const std::shared_ptr<ui::View>& view) {
    settleAfter(driver, driver.tap(view));
}
// Taps the first visible row showing `text`.
inline void tapRowAndSettle(driver::UiDriver& driver, const std::string& text) {
    settleAfter(driver, driver.tapRow(text));
}
// Turns the shown picker to `row` and confirms it with the sheet's "确定".
inline void pickAndConfirm(driver::UiDriver& driver, const std::string& row) {
    settleAfter(driver, driver.pick(row));
    tapAndSettle(driver, "确定");
}
// Turns the shown date picker to `date` ("yyyy-MM-dd") and confirms it.
inline void pickDateAndConfirm(driver::UiDriver& driver, const std::string& date) {
    settleAfter(driver, driver.pickDate(date));
    tapAndSettle(driver, "确定");
}

}  // namespace testsupport
