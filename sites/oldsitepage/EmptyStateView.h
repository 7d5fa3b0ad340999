#pragma once

#include <memory>

#include "ui/View.h"

// The older site screens' "nothing here": the sad picture centred in the screen below the bar,
// and the "no data" caption under it. Both go into `parent`.
namespace EmptyStateView {

void addTo(ui::View& parent);

}  // namespace EmptyStateView
