#include "ui/DisplayState.h"

#include <atomic>

namespace ui {

namespace {
std::atomic<uint64_t> counter{0};
}

void DisplayState::markDirty() { counter.fetch_add(1, std::memory_order_relaxed); }
uint64_t DisplayState::generation() { return counter.load(std::memory_order_relaxed); }

}  // namespace ui
