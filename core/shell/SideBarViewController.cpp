/*
 * Runs the window's root container. One navigation stack fills the content area, while a
 * screen-wide panel parked to the left slides in to list every stack. setViewControllers loads the
 * view and shows the first stack. A menu row switches stacks with a cross-dissolve. A tap on the
 * panel's background or a left swipe closes the menu, through two recognizers that are made once
 * and attached only while the menu is shown.
 */
#include "core/shell/SideBarViewController.h"

#include <algorithm>

#include "core/shell/ViewUtils.h"
#include "foundation/Log.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

// Compares by pointer, so a second showSideBar before a hide (a toggle during the slide-in) leaves
// one copy of each recognizer on the view.
void addOnce(ui::View& view, const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    const auto& present = view.gestureRecognizers();
    if (std::find(present.begin(), present.end(), recognizer) == present.end()) {
        view.addGestureRecognizer(recognizer);
    }
}

}  // namespace

// Binds the outlets and the button's action by the names the layout uses; a renamed member must
// keep its string here.
SideBarViewController::SideBarViewController() {
    declareOutlet("contentView", contentView);
    declareOutlet("sideBarTableView", sideBarTableView);
    declareOutlet("button", button);
    declareAction("onClick", &SideBarViewController::onClick);
}

void SideBarViewController::viewDidLoad() {
    isShowingSideBar_ = false;
    auto& screen = ui::Screen::main();
    double width = screen.width(), height = screen.height();
    // The window's root is the screen's size: taking it now lets the content area follow
    // (by its mask) before the panel is built to the same measure.
    view()->setFrame(screen.bounds());

    // Parked fully off the left edge: on a 375-point-wide screen the panel's frame is (-375, 0,
    // 375, height).
    sideBarView = std::make_shared<ui::View>(ui::Rect(-width, 0, width, height));
    sideBarView->setName("sideBarView");
    view()->addSubview(sideBarView);
    sideBarBgView = std::make_shared<ui::View>(ui::Rect(0, 0, width, height));
    sideBarBgView->setName("sideBarBgView");

    sideBarTableView->setRowHeight(kMenuRowHeight);
    sideBarTableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    sideBarTableView->setBounces(false);
    sideBarTableView->setAlwaysBounceVertical(false);
    ui::Rect tableFrame = sideBarTableView->frame();
    // The table keeps the layout's x, y and width; only its height is cut by the top bars' height.
    tableFrame.size.height = height - ui::Screen::kTopBarsHeight;

    auto container = std::make_shared<ui::View>(tableFrame);
    container->setName("sideBarContainer");
    // The container takes the table's old position and the shadow, so the table moves to the
    // container's origin.
    sideBarTableView->setFrame({0, 0, tableFrame.width(), tableFrame.height()});
    ViewUtils::addShadowToView(*container, ui::Color::black(), {0.5, 0.5}, 0.5f);
    container->addSubview(sideBarTableView);

    sideBarView->addSubview(sideBarBgView);
    sideBarView->addSubview(container);
}

void SideBarViewController::setViewControllers(
    std::vector<std::shared_ptr<ui::NavigationController>> controllers) {
    viewControllers_ = std::move(controllers);
    loadViewIfNeeded();
    setFirstViewController();
    sideBarTableView->reloadData();
}

void SideBarViewController::setFirstViewController() {
    foundation::log("setFirstViewController");
    if (!viewControllers_.empty()) setContentViewController(viewControllers_.front());
}

void SideBarViewController::setContentViewController(
    const std::shared_ptr<ui::NavigationController>& controller) {
    if (!controller) return;
    auto current = contentViewController_.lock();
    // Choosing the stack already shown does nothing, so no transition runs from a stack onto
    // itself.
    if (current == controller) return;
    loadViewIfNeeded();
    ui::Rect area = contentView->bounds();
    // The first stack goes in directly with no animation; only later switches cross-dissolve.
    if (!current) {
        contentViewController_ = controller;
        showChild(controller, *contentView, area);
        return;
    }
    controller->view()->setFrame(area);
    // Containment order: the old stack is told it is leaving and the new one is added as a child
    // before the transition, and didSwitchStack completes both moves.
    current->willMoveToParent(nullptr);
    addChild(controller);
    // Touches stay off for the 0.5 s dissolve, so a second menu choice cannot start another
    // transition while this one runs.
    view()->setUserInteractionEnabled(false);
    transition(
        current, controller, kSwitchDuration, ui::TransitionStyle::CrossDissolve, [] {},
        ui::weakCallback(this, &SideBarViewController::didSwitchStack, current, controller));
}

void SideBarViewController::didSwitchStack(std::shared_ptr<ui::NavigationController> from,
                                           std::shared_ptr<ui::NavigationController> to) {
    view()->setUserInteractionEnabled(true);
    from->removeFromParent();
    to->didMoveToParent(this);
    // Recorded only when the dissolve has ended; it is held weakly, and viewControllers_ keeps the
    // stacks alive.
    contentViewController_ = to;
}

double SideBarViewController::menuWidth() const {
    return sideBarTableView->frame().width();
}

void SideBarViewController::toggleSideBar() {
    if (!isShowingSideBar_) {
        showSideBar();
    } else {
        hideSideBar();
    }
}

void SideBarViewController::showSideBar() {
    loadViewIfNeeded();
    ui::Rect frame = sideBarView->frame();
    // Moves the panel a further menu width left, then slides it to 0. With a 375-point panel and a
    // 250-point menu, from the first park at -375 it starts at -625; after a hide, which parks it
    // at -250, it starts at -500.
    frame.origin.x -= menuWidth();
    sideBarView->setFrame(frame);
    sideBarView->setHidden(false);
    frame.origin.x = 0;
    ui::View::animate(
        kSlideDuration, [&] { sideBarView->setFrame(frame); },
        ui::weakCallback(this, &SideBarViewController::didShowSideBar));
    // The recognizers go on at once rather than at the slide's end, so a tap during the slide-in
    // already starts closing the menu.
    addOnce(*sideBarBgView, tapRecognizer());
    addOnce(*view(), swipeRecognizer());
}

void SideBarViewController::hideSideBar() {
    loadViewIfNeeded();
    ui::Rect frame = sideBarView->frame();
    // Parks at minus the menu width rather than the screen width; didHideSideBar hides the panel
    // when the slide ends.
    frame.origin.x = -menuWidth();
    ui::View::animate(
        kSlideDuration, [&] { sideBarView->setFrame(frame); },
        ui::weakCallback(this, &SideBarViewController::didHideSideBar));
    // The recognizers come off at once, so they do not fire again while the menu slides out.
    view()->removeGestureRecognizer(swipeRecognizer());
    sideBarBgView->removeGestureRecognizer(tapRecognizer());
}

void SideBarViewController::didShowSideBar() {
    isShowingSideBar_ = true;
}

void SideBarViewController::didHideSideBar() {
    isShowingSideBar_ = false;
    sideBarView->setHidden(true);
}

void SideBarViewController::onClick() {
    foundation::log("on click");
    toggleSideBar();
}

void SideBarViewController::onContentViewTap() {
    foundation::log("onViewTap !!");
    hideSideBar();
}

void SideBarViewController::onSideBarTableViewSwipe() {
    foundation::log("onViewTap !!");
    hideSideBar();
}

const std::shared_ptr<ui::TapGestureRecognizer>& SideBarViewController::tapRecognizer() {
    // Made lazily and kept, so show and hide add and remove the same object; the callback holds
    // the controller weakly.
    if (!tapRecognizer_) {
        tapRecognizer_ = std::make_shared<ui::TapGestureRecognizer>(
            ui::weakCallback(this, &SideBarViewController::onContentViewTap));
    }
    return tapRecognizer_;
}

const std::shared_ptr<ui::SwipeGestureRecognizer>& SideBarViewController::swipeRecognizer() {
    if (!swipeRecognizer_) {
        swipeRecognizer_ = std::make_shared<ui::SwipeGestureRecognizer>(
            ui::weakCallback(this, &SideBarViewController::onSideBarTableViewSwipe), ui::SwipeLeft);
    }
    return swipeRecognizer_;
}

int SideBarViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(viewControllers_.size());
}

std::shared_ptr<ui::TableViewCell> SideBarViewController::cellForRow(ui::TableView& table,
                                                                     ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made =
            std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, kCellIdentifier);
        return made;
    });
    std::shared_ptr<ui::TabBarItem> item;
    // A row outside the list gets a cell with no image and an empty title instead of reading past
    // the vector.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(viewControllers_.size())) {
        item = viewControllers_[indexPath.row]->tabBarItem();
    }
    cell->imageView()->setImage(item ? item->image() : nullptr);
    cell->textLabel()->setText(item ? item->title() : "");
    return cell;
}

void SideBarViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    foundation::log("cell selected at {}", indexPath.row);
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(viewControllers_.size())) {
        setContentViewController(viewControllers_[indexPath.row]);
    }
    // The selection is cleared and the menu slid out after every tap, even on a row outside the
    // list.
    table.deselectRow(indexPath, true);
    hideSideBar();
}
