#include <cmath>

#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/SystemTexts.h"
#include "ui/TableView.h"
#include "ui/WeakCallback.h"

// Deleting rows: the delete button a leftward drag opens on an editable row.

namespace ui {

namespace {

// How far a finger must travel sideways, more than up or down, before a touch is a drag
// across the row rather than a tap.
constexpr double kSidewaysSlop = 10;
constexpr double kMinimumButtonWidth = 74;
constexpr double kButtonPadding = 15;
const Color kDeleteRed = Color::rgb(255, 59, 48);

}  // namespace

bool TableView::canEdit(IndexPath indexPath) {
    return dataSource_ && isValid(indexPath) && dataSource_->canEditRow(*this, indexPath);
}

bool TableView::trackSideways(const Touch& touch) {
    if (sideways_) return true;
    if (!touchStart_) return false;
    double dx = touch.location.x - touchStart_->x;
    double dy = touch.location.y - touchStart_->y;
    if (std::abs(dx) < kSidewaysSlop || std::abs(dx) <= std::abs(dy)) return false;
    // A drag across the rows is no tap on one of them, whether or not it opens anything.
    sideways_ = true;
    if (touchRow_) {
        if (auto cell = cellForRowAtIndexPath(*touchRow_)) cell->setHighlighted(false);
        touchRow_.reset();
    }
    return true;
}

void TableView::showDeleteButton(IndexPath indexPath) {
    hideDeleteButton();
    if (!canEdit(indexPath)) return;
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell) return;
    std::string title =
        delegate_ ? delegate_->titleForDeleteConfirmationButton(*this, indexPath) : "";
    if (title.empty()) title = SystemTexts::text(SystemText::Delete);

    auto button = std::make_shared<Button>(ButtonType::Custom);
    button->setTitle(title);
    button->setTitleColor(Color::white());
    button->setBackgroundColor(kDeleteRed);
    button->titleLabel()->setFont(Font::system(15));
    Rect bounds = cell->bounds();
    double width =
        std::max(kMinimumButtonWidth, button->sizeThatFits({0, 0}).width + 2 * kButtonPadding);
    button->setFrame({bounds.width() - width, 0, width, bounds.height()});
    button->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleHeight);
    button->addAction(ControlEvent::TouchUpInside, weakCallback(this, &TableView::commitDelete));
    cell->addSubview(button);
    cell->setEditingShift(width);
    deleteRow_ = indexPath;
    deleteButton_ = std::move(button);
}

void TableView::hideDeleteButton() {
    if (!deleteRow_) return;
    auto row = *deleteRow_;
    deleteRow_.reset();
    auto button = std::move(deleteButton_);
    deleteButton_.reset();
    if (button) button->removeFromSuperview();
    if (auto cell = cellForRowAtIndexPath(row)) cell->setEditingShift(0);
}

void TableView::commitDelete() {
    if (!deleteRow_) return;
    auto row = *deleteRow_;
    auto keep = shared_from_this();
    hideDeleteButton();
    if (dataSource_) dataSource_->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, row);
}

}  // namespace ui
