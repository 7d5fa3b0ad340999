#include "orders/submit/ContractReading.h"

void ContractReading::pageLoaded(double contentHeight, double pageHeight) {
    if (state_ == State::Failed) return;
    state_ = State::Loaded;
    // A contract that fits is read as soon as it shows.
    scrolled(0, contentHeight, pageHeight);
}

void ContractReading::pageFailed() {
    if (state_ == State::Waiting) state_ = State::Failed;
}

void ContractReading::scrolled(double offset, double contentHeight, double pageHeight) {
    if (state_ != State::Loaded || contentHeight <= 0) return;
    // Half a point short still shows the last line whole.
    if (offset + pageHeight >= contentHeight - 0.5) endSeen_ = true;
}
