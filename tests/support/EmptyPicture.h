#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "core/widgets/CustomBGImageView.h"
#include "driver/ScreenReader.h"

namespace testsupport {

// Whether a list's empty-state picture is drawn where the member looks, as the driver reads the
// screen: the picture and its caption each not hidden nor faded out, of some size, inside the
// window and every view that clips them, and nothing opaque over them. That the picture is the
// table's background view says none of this.
inline ::testing::AssertionResult emptyPictureShown(const driver::ScreenReader& reader,
                                                    const CustomBGImageView& picture) {
    auto shown = reader.elements();
    auto reads = [&](const ui::View* view) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const driver::UiElement& e) { return e.view.get() == view; });
    };
    if (!reads(&picture)) {
        return ::testing::AssertionFailure() << "the empty-state picture does not show:\n"
                                             << reader.screenAsText();
    }
    if (!reads(picture.tipsLabel().get())) {
        return ::testing::AssertionFailure()
               << "the empty-state picture shows without its caption:\n"
               << reader.screenAsText();
    }
    return ::testing::AssertionSuccess() << "the empty-state picture and its caption show";
}

}  // namespace testsupport
