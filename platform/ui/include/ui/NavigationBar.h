#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationBarAppearance.h"
#include "ui/NavigationItem.h"
#include "ui/View.h"

namespace ui {

// The bar of a navigation controller, 64 pt high (20 pt status bar and 44 pt bar). It shows the
// top screen's navigation item: its title or title view in the middle, its left items (or else
// a back button built from the item below) on the left and its right items on the right. It
// listens to the shown items and rebuilds itself when they change. Bar buttons are real buttons,
// so a tap reaches them through the window like any other.
class NavigationBar : public View {
public:
    static constexpr double kHeight = 64;
    static constexpr double kStatusBarHeight = 20;
    static constexpr double kMargin = 8;
    // The back button's name, for finding it by outlet name.
    static constexpr const char* kBackButtonName = "navigationBackButton";
    static constexpr const char* kTitleName = "navigationTitle";

    NavigationBar();
    ~NavigationBar() override;
    std::string typeName() const override { return "NavigationBar"; }
    ViewDescription describe() const override;

    const NavigationBarAppearance& appearance() const { return appearance_; }
    void setAppearance(const NavigationBarAppearance& appearance);

    // For the navigation controller: the item on top and the one below it (none at the root).
    void showItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> below);
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

    std::shared_ptr<NavigationItem> topItem() const { return top_.lock(); }
    // What the bar shows now.
    std::string title() const;
    bool showsBackButton() const { return backButton_ != nullptr; }
    // The back button's title: the back item's title below, else the title below, else the
    // toolkit's "Back" in the app's language.
    std::string backButtonTitle() const;
    const std::vector<BarButtonItemPtr>& shownLeftItems() const { return shownLeft_; }
    const std::vector<BarButtonItemPtr>& shownRightItems() const { return shownRight_; }
    // The views standing for the shown items, in the same order (a tap on one acts as the item).
    const std::vector<std::shared_ptr<View>>& shownLeftViews() const { return shownLeftViews_; }
    const std::vector<std::shared_ptr<View>>& shownRightViews() const { return shownRightViews_; }
    const std::shared_ptr<Button>& backButton() const { return backButton_; }

    void setFrame(Rect frame) override;

private:
    void rebuild();
    void listen(bool on);
    std::shared_ptr<View> viewForItem(const BarButtonItemPtr& item);

    NavigationBarAppearance appearance_;
    std::weak_ptr<NavigationItem> top_, below_;
    std::vector<std::weak_ptr<BarButtonItem>> listened_;
    std::vector<BarButtonItemPtr> shownLeft_, shownRight_;
    std::vector<std::shared_ptr<View>> shownLeftViews_, shownRightViews_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::function<void()> backAction_;
};

}  // namespace ui
