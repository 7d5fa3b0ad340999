#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlatformStateGuard.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/Resources.h"
#include "ui/TextMeasurer.h"
#include "ui/View.h"

// Base of the controls' tests: a cold start of the toolkit (PlatformStateGuard) with the
// fixed text measurer (10 pt per character and 20 pt per line at 20 pt) and resources from this
// test folder.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::TextMeasurer::setCurrent(std::make_shared<ui::FixedTextMeasurer>());
        ui::Resources::setDirectory(QUORIN_SOURCE_DIR "/tests/platform/ui");
    }
    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }

    // A root view the size of the phone's screen.
    static std::shared_ptr<ui::View> makeRoot() { return ui::View::make(ui::Rect(0, 0, 320, 480)); }

    template <class T = ui::View>
    static std::shared_ptr<T> add(const std::shared_ptr<ui::View>& parent, ui::Rect frame,
                                  const std::string& name = "") {
        auto view = ui::View::make<T>(frame);
        view->setName(name);
        parent->addSubview(view);
        return view;
    }

    PlatformStateGuard state;  // first made, last gone
    std::shared_ptr<foundation::ManualClock> clock = state.clock();
};
