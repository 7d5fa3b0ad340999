/*
 * Builds the white "nothing found" overlays and keeps one process-wide registry of them: an entry
 * per superview naming its newest overlay, plus the overlay added last anywhere. Adding creates
 * the views, puts them in front and records them. Show, hide and overlayOf find a superview's
 * entry through keptFor, which first drops entries whose superview is gone. Entries hold both
 * views weakly, but `newest` is a strong pointer, so the last overlay added stays alive until
 * another is added or reset runs.
 */
#include "core/widgets/NullDataView.h"

#include <algorithm>
#include <vector>

#include "ui/Label.h"

namespace {

// Held weakly both ways: an overlay lives in its superview and goes with it.
struct Kept {
    std::weak_ptr<const ui::View> superview;
    std::weak_ptr<ui::View> overlay;
};

struct Overlays {
    std::vector<Kept> bySuperview;
    std::shared_ptr<ui::View> newest;
};

Overlays& overlays() {
    static Overlays all;
    return all;
}

Kept* keptFor(const ui::View& superview) {
    auto& kept = overlays().bySuperview;
    // Pruning on every lookup keeps the list to superviews that still exist.
    std::erase_if(kept, [](const Kept& entry) { return entry.superview.expired(); });
    for (auto& entry : kept) {
        // Superviews are matched by identity (address), not by value.
        if (entry.superview.lock().get() == &superview) return &entry;
    }
    return nullptr;
}

}  // namespace

void NullDataView::addNullDataViewWithPointY(double y, ui::View& superview,
                                             const std::string& text) {
    ui::Rect area = superview.frame();
    // With a superview 600 tall and y = 100, the overlay spans 0–100 to the bottom, 500 tall. A y
    // past the bottom gives a height of 0 rather than a negative one.
    auto view =
        std::make_shared<ui::View>(ui::Rect(0, y, area.width(), std::max(0.0, area.height() - y)));
    view->setBackgroundColor(ui::Color::white());

    ui::Rect own = view->frame();
    // The 80 pt label is centred vertically: in a 500 pt overlay its top is at (500 − 80) / 2 =
    // 210.
    auto label = std::make_shared<ui::Label>(ui::Rect(0, (own.height() - 80) / 2, own.width(), 80));
    label->setTextColor(ui::Color::black());
    label->setFont(ui::Font::system(20));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setText(text);
    view->addSubview(label);

    superview.addSubview(view);
    superview.bringSubviewToFront(view);

    overlays().newest = view;
    // An existing entry is repointed, so an older overlay on the same superview stays where it is
    // but is no longer reached by show or hide.
    if (Kept* kept = keptFor(superview)) {
        kept->overlay = view;
    } else {
        // If the superview is not owned by a shared_ptr, the weak pointer stored here is empty and
        // the entry is pruned at the next lookup.
        overlays().bySuperview.push_back({superview.weak_from_this(), view});
    }
}

void NullDataView::showNullDataView(const ui::View& superview) {
    if (auto view = overlayOf(superview)) view->setHidden(false);
}

void NullDataView::hiddenNullDataView(const ui::View& superview) {
    if (auto view = overlayOf(superview)) view->setHidden(true);
}

std::shared_ptr<ui::View> NullDataView::overlayOf(const ui::View& superview) {
    Kept* kept = keptFor(superview);
    return kept ? kept->overlay.lock() : nullptr;
}

std::shared_ptr<ui::View> NullDataView::currentOverlay() {
    return overlays().newest;
}

void NullDataView::reset() {
    // The registry and the strong `newest` pointer are dropped; overlays already placed in
    // superviews stay there.
    overlays() = {};
}
