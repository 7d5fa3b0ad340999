/*
 * Holds what a navigation bar shows for one screen: a title or title view, left and right bar
 * button lists, a back item and whether the back button is hidden. Every setter reports through
 * one change handler. setTitle and setHidesBackButton skip the report when the value is unchanged,
 * while the other setters report even for equal values.
 */
#include "ui/NavigationItem.h"

namespace ui {

namespace {
// A null item gives an empty list, so setting a null single item clears that side.
std::vector<BarButtonItemPtr> single(BarButtonItemPtr item) {
    std::vector<BarButtonItemPtr> items;
    if (item) items.push_back(std::move(item));
    return items;
}
}  // namespace

void NavigationItem::setTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

BarButtonItemPtr NavigationItem::leftBarButtonItem() const {
    return left_.empty() ? nullptr : left_.front();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item) {
    setLeftBarButtonItems(single(std::move(item)));
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemPtr> items) {
    left_ = std::move(items);
    changed();
}

BarButtonItemPtr NavigationItem::rightBarButtonItem() const {
    return right_.empty() ? nullptr : right_.front();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item) {
    setRightBarButtonItems(single(std::move(item)));
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemPtr> items) {
    right_ = std::move(items);
    changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItemPtr item) {
    back_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    if (hides == hidesBackButton_) return;
    hidesBackButton_ = hides;
    changed();
}

void NavigationItem::changed() {
    if (changed_) {
        // The handler is copied before the call because it may replace changed_ while running, as
        // NavigationBar's rebuild does through listen.
        auto handler = changed_;
        handler();
    }
}

}  // namespace ui
