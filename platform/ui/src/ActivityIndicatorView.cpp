/*
 * Builds an activity indicator view named "activityIndicator" and registers it with DisplayState
 * as motion lasting kForever at kSpinnerStep.
 */
#include "ui/ActivityIndicatorView.h"

#include "ui/DisplayState.h"

namespace ui {

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(Rect frame) {
    auto spinner = View::make<ActivityIndicatorView>(frame);
    spinner->setName("activityIndicator");
    DisplayState::noteMotion(*spinner, DisplayState::kForever, DisplayState::kSpinnerStep);
    return spinner;
}

}  // namespace ui
