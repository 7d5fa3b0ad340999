#pragma once

#include <memory>

#include "foundation/Bundle.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/AlertQueue.h"
#include "ui/Application.h"
#include "ui/ControllerRegistry.h"
#include "ui/DisplayState.h"
#include "ui/FirstResponder.h"
#include "ui/Image.h"
#include "ui/NavigationBarAppearance.h"
#include "ui/Screen.h"
#include "ui/SystemTexts.h"
#include "ui/TableHeaderFooterAppearance.h"
#include "ui/TextMeasurer.h"
// The camera is there for test programs that link it (its headers are on their path only then).
#if __has_include("camera/Camera.h")
#include "camera/Camera.h"
#define QUORIN_TESTS_HAVE_CAMERA 1
#endif

// The one place that knows the platform's process-wide instances. Made first in a fixture, it
// gives the test a cold start: the main loop on a fresh manual clock and this thread, the
// default text measurer, the 320 x 568 screen, no application delegate or key window, no alert,
// no keyboard, no cached image, no view in motion, the default bar look, no resources folder,
// no other apps and (where the program links it) a camera without reader or pictures. When it goes
// (the fixture's end) it lets the loop settle and puts everything back. Fixtures set what they need
// on top (a fixed measurer, a resources folder); they never list the instances themselves.
class PlatformStateGuard {
public:
    PlatformStateGuard() : clock_(std::make_shared<foundation::ManualClock>()) {
        loop().setClock(clock_);
        loop().adoptCurrentThread();
        resetEverything();
    }
    ~PlatformStateGuard() {
        drain();
        resetEverything();
    }
    PlatformStateGuard(const PlatformStateGuard&) = delete;
    PlatformStateGuard& operator=(const PlatformStateGuard&) = delete;

    const std::shared_ptr<foundation::ManualClock>& clock() const { return clock_; }

    // Closes what the test left open (keyboard, alerts) and runs the loop until it settles.
    static void drain() {
        ui::FirstResponder::resignCurrent();
        ui::AlertQueue::shared().reset();
        loop().settle(5);
    }

private:
    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }

    static void resetEverything() {
        ui::FirstResponder::resignCurrent();
        ui::AlertQueue::shared().reset();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        ui::TextMeasurer::setCurrent(nullptr);
        ui::Image::clearCache();
        ui::NavigationBarAppearance::defaults() = {};
        ui::TableHeaderFooterAppearance::defaults() = {};
        ui::SystemTexts::setPreferredLanguage("en");
        ui::ControllerRegistry::shared().reset();
        ui::DisplayState::reset();
        foundation::Bundle::main().setResourcesDirectory({});
#ifdef QUORIN_TESTS_HAVE_CAMERA
        camera::Camera::shared().reset();
#endif
    }

    std::shared_ptr<foundation::ManualClock> clock_;
};
