#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewController.h"

// The window's root: it shows one navigation stack (a tab root) at a time and slides a menu in
// from the left that lists every tab root by its tab item.
//
// The menu is a panel as large as the screen, parked off-screen to the left: a clear background
// that closes the menu on a tap, and in front of it the menu table in a shadowed container.
// `isShowingSideBar` turns true only when the slide-in has ended and false when the slide-out
// has, so a toggle during a slide-in starts the slide-in again. While one stack gives way to
// another the whole view ignores touches, so a second choice cannot start before the first ends.
class SideBarViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
public:
    static constexpr double kMenuRowHeight = 74;
    static constexpr double kSlideDuration = 0.2;
    static constexpr double kSwitchDuration = 0.5;
    static constexpr const char* kCellIdentifier = "cell";

    SideBarViewController();
    std::string layoutName() const override { return "SideBarViewController"; }

    // Keeps the stacks as the menu's rows, loads the view, shows the first stack and fills the
    // menu.
    void setViewControllers(std::vector<std::shared_ptr<ui::NavigationController>> controllers);
    const std::vector<std::shared_ptr<ui::NavigationController>>& viewControllers() const {
        return viewControllers_;
    }
    void setFirstViewController();
    // Shows `controller` in the content area; the stack shown already stays as it is.
    void setContentViewController(const std::shared_ptr<ui::NavigationController>& controller);
    // The stack shown now (none before the first).
    std::shared_ptr<ui::NavigationController> contentViewController() const {
        return contentViewController_.lock();
    }

    void toggleSideBar();
    void showSideBar();
    void hideSideBar();
    bool isShowingSideBar() const { return isShowingSideBar_; }

    void onClick();
    void onContentViewTap();
    void onSideBarTableViewSwipe();

    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    // Outlets of the layout.
    std::shared_ptr<ui::View> contentView;
    std::shared_ptr<ui::TableView> sideBarTableView;
    std::shared_ptr<ui::Button> button;

    // Built on load.
    std::shared_ptr<ui::View> sideBarView;
    std::shared_ptr<ui::View> sideBarBgView;

    // Made on first use.
    const std::shared_ptr<ui::TapGestureRecognizer>& tapRecognizer();
    const std::shared_ptr<ui::SwipeGestureRecognizer>& swipeRecognizer();

protected:
    void viewDidLoad() override;

private:
    double menuWidth() const;
    // The ends of the menu's slides.
    void didShowSideBar();
    void didHideSideBar();
    // The end of the cross-dissolve from one stack to the next.
    void didSwitchStack(std::shared_ptr<ui::NavigationController> from,
                        std::shared_ptr<ui::NavigationController> to);

    std::vector<std::shared_ptr<ui::NavigationController>> viewControllers_;
    std::weak_ptr<ui::NavigationController> contentViewController_;
    std::shared_ptr<ui::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<ui::SwipeGestureRecognizer> swipeRecognizer_;
    bool isShowingSideBar_ = false;
};
