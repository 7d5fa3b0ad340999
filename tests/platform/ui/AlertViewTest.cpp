/*
 * Tests AlertView and ActionSheet over a window shown by the fixture. The cases cover button index
 * order, the shared AlertQueue that shows one alert at a time, touches taken by the shown alert,
 * and edge cases in dismissing. Alerts answer either a delegate, here Owner, or an onButton
 * closure. show puts an alert in the queue, and dismissWithButton answers it and lets the next
 * queued alert take the window's alert layer.
 */
#include <gtest/gtest.h>

#include "ControllersTestSupport.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Button.h"

using namespace ui;

namespace {

// A screen-like owner held by a shared_ptr that is the delegate of its alerts.
class Owner : public SharedDelegate<Owner>, public AlertViewDelegate {
public:
    // Records each answer as the alert's title and the button index, so tests can check the order.
    void clickedButtonAtIndex(AlertView& alert, int index) override {
        answers.push_back(alert.title() + ":" + std::to_string(index));
    }
    std::vector<std::string> answers;
};

}  // namespace

class AlertViewTest : public ControllersTest {
protected:
    void SetUp() override {
        ControllersTest::SetUp();
        // Shows a plain screen in a window before each test, so alerts have an alert layer to go
        // into.
        window = show(std::make_shared<ViewController>());
    }
    std::shared_ptr<Window> window;
};

TEST_F(AlertViewTest, ButtonIndicesPutCancelFirstInAlertsAndLastInSheets) {
    // In an alert the cancel button takes index 0, ahead of the others. In a sheet it goes last,
    // and addButton inserts before it, so the new button gets 2 and cancel moves to 3.
    auto alert = AlertView::make({.title = "t", .cancelButton = "取消", .otherButtons = {"确定"}});
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "确定"}));
    EXPECT_EQ(alert->cancelButtonIndex(), 0);

    auto sheet =
        ActionSheet::make({.cancelButton = "取消", .otherButtons = {"从相册选择", "拍照"}});
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"从相册选择", "拍照", "取消"}));
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    EXPECT_EQ(sheet->addButton("删除"), 2);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);

    auto only = AlertView::make({.message = "m", .otherButtons = {"OK"}});
    // Without a cancel button the cancel index is -1. indexOfButton also answers -1 for a title
    // that is not there.
    EXPECT_EQ(only->cancelButtonIndex(), -1);
    EXPECT_EQ(only->indexOfButton("OK"), 0);
    EXPECT_EQ(only->indexOfButton("nope"), -1);
}

TEST_F(AlertViewTest, TwoAlertsShowOneAfterTheOther) {
    auto owner = std::make_shared<Owner>();
    auto first = AlertView::make({.title = "first", .otherButtons = {"OK"}});
    auto second =
        AlertView::make({.title = "second", .cancelButton = "取消", .otherButtons = {"确定"}});
    first->setDelegate(owner.get());
    second->setDelegate(owner.get());
    first->show();
    second->show();

    auto& queue = AlertQueue::shared();
    // Only the head of the queue is visible and has a view in the alert layer. The second alert
    // has no view until its turn.
    EXPECT_EQ(queue.current(), first);
    EXPECT_EQ(queue.count(), 2u);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->view()->isDescendantOf(window->alertLayer()));
    EXPECT_FALSE(second->view());

    // Dismissing the first reports "first:0", then makes the second the current alert and gives it
    // a view.
    first->dismissWithButton(0);
    EXPECT_EQ(owner->answers, (std::vector<std::string>{"first:0"}));
    EXPECT_EQ(queue.current(), second);
    EXPECT_FALSE(first->view());
    ASSERT_TRUE(second->view());

    second->dismissWithButton(1);
    EXPECT_EQ(owner->answers, (std::vector<std::string>{"first:0", "second:1"}));
    EXPECT_EQ(queue.count(), 0u);
    // Once both are answered, the queue is empty and the alert layer holds no subviews.
    EXPECT_TRUE(window->alertLayer().subviews().empty());
}

TEST_F(AlertViewTest, TheShownAlertTakesEveryTouch) {
    int taps = 0;
    // A button covering the whole 320 by 568 screen counts any taps that reach the screen beneath
    // the alert.
    auto button = std::make_shared<Button>(Rect(0, 0, 320, 568));
    button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    window->rootViewController()->view()->addSubview(button);

    std::vector<int> answers;
    auto alert = AlertView::make({.message = "m",
                                  .cancelButton = "取消",
                                  .otherButtons = {"确定"},
                                  .onButton = [&](AlertView&, int i) { answers.push_back(i); }});
    alert->show();
    window->tap({10, 10});
    EXPECT_EQ(taps, 0) << "the alert covers the window";
    EXPECT_TRUE(alert->isVisible());

    // A tap on its second button answers 1.
    auto target = alert->buttonViews().at(1);
    // Converts the second button's bounds into window coordinates so the tap lands in their
    // middle.
    Rect r = target->convertRectToView(target->bounds(), nullptr);
    window->tap({r.midX(), r.midY()});
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_FALSE(alert->isVisible());
    // With the alert gone, a tap reaches the screen's button again.
    window->tap({10, 10});
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertViewTest, AnAlertOutlivingItsDelegateReportsToNoOne) {
    auto owner = std::make_shared<Owner>();
    auto alert = AlertView::make({.title = "late", .otherButtons = {"OK"}});
    alert->setDelegate(owner.get());
    alert->show();
    // Drops the only shared_ptr to the delegate while the alert is still shown.
    owner.reset();
    alert->dismissWithButton(0);  // must not touch the dead owner
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(AlertViewTest, AlertsShownByAnAnswerWaitBehindThoseAlreadyQueued) {
    std::vector<std::string> shown;
    auto followUp = AlertView::make({.title = "follow-up", .otherButtons = {"OK"}});
    auto first = AlertView::make({.title = "first",
                                  .otherButtons = {"OK"},
                                  .onButton = [&](AlertView&, int) { followUp->show(); }});
    auto second = AlertView::make({.title = "second", .otherButtons = {"OK"}});
    first->show();
    second->show();
    first->dismissWithButton(0);
    EXPECT_EQ(AlertQueue::shared().current(), second);
    second->dismissWithButton(0);
    EXPECT_EQ(AlertQueue::shared().current(), followUp);
}

TEST_F(AlertViewTest, DismissingTwiceOrOutOfRangeDoesNothing) {
    int calls = 0;
    auto alert =
        AlertView::make({.otherButtons = {"OK"}, .onButton = [&](AlertView&, int) { ++calls; }});
    alert->dismissWithButton(0);
    EXPECT_EQ(calls, 0) << "not shown yet";
    alert->show();
    // Showing an already queued alert leaves a single entry. An index of 5 on a one-button alert
    // leaves it visible, and a second dismissal answers nothing more.
    alert->show();
    EXPECT_EQ(AlertQueue::shared().count(), 1u);
    alert->dismissWithButton(5);
    EXPECT_TRUE(alert->isVisible());
    alert->dismissWithButton(0);
    alert->dismissWithButton(0);
    EXPECT_EQ(calls, 1);
}

TEST_F(AlertViewTest, AQueuedAlertCanBeDismissedBeforeItsTurn) {
    auto first = AlertView::make({.title = "first", .otherButtons = {"OK"}});
    auto second = AlertView::make({.title = "second", .otherButtons = {"OK"}});
    first->show();
    second->show();
    // Dismissing the second alert while the first is still shown takes it out of the queue, so the
    // queue is empty once the first is answered.
    second->dismissWithButton(0);
    first->dismissWithButton(0);
    EXPECT_EQ(AlertQueue::shared().count(), 0u);
}

TEST_F(AlertViewTest, AlertsWithoutAWindowStillQueue) {
    // With the application reset there is no window. The alert still becomes current, and its view
    // sits in no superview.
    Application::shared().reset();
    auto alert = AlertView::make({.message = "m", .otherButtons = {"OK"}});
    alert->show();
    EXPECT_EQ(AlertQueue::shared().current(), alert);
    EXPECT_FALSE(alert->view()->superview());
    alert->dismissWithButton(0);
    EXPECT_EQ(AlertQueue::shared().count(), 0u);
}
