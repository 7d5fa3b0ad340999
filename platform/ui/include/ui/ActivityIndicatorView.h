#pragma once

#include <memory>
#include <string>

#include "ui/View.h"

namespace ui {

// A spinner: twelve spokes, the lead one turning a spoke every twelfth of a second of the
// clock, which the renderer draws by this type. The progress overlay and a list's pull
// control hold one.
class ActivityIndicatorView : public View {
public:
    using View::View;

    // A spinner that turns whenever it shows: its window draws it anew as it turns. It keeps
    // the outlet name "activityIndicator".
    static std::shared_ptr<ActivityIndicatorView> create(Rect frame);

    std::string typeName() const override { return "ActivityIndicatorView"; }
};

}  // namespace ui
