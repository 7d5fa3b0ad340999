#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace ui {

class ScrollView;

// Where a pull control stands. Idle: at rest (or pulled less than its height); Pulling: pulled
// far enough that letting go starts it; Refreshing: its action runs and it stays in sight until
// the owner ends it; NoMoreData: a load-more footer that has nothing more to load and no longer
// starts.
enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

// A pull control of a scroll view (a list): a strip just beyond one edge of the content with a
// title for each state, set by the app, and a spinner while refreshing. Pulling the content
// past that edge by the strip's height and letting go starts it: the strip stays in sight (the
// content inset grows by its height) and its action runs on the next turn of the run loop. The
// owner ends it with endRefreshing, which gives the inset back.
//
// A scroll view holds at most one header and one footer (ScrollView::setRefreshHeader and
// setRefreshFooter) and lets the content be pulled past an edge only where a control sits.
class RefreshControl : public View {
public:
    static constexpr double kHeight = 54;
    using Action = std::function<void()>;

    std::string typeName() const override { return "RefreshControl"; }
    ViewDescription describe() const override;

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    // The title shown in a state (empty: none).
    void setTitle(std::string title, RefreshState state);
    std::string title(RefreshState state) const;
    std::string currentTitle() const { return title(state_); }
    // Runs each time the control starts. Hand it a weak callback when it reaches a screen.
    void setRefreshingAction(Action action) { action_ = std::move(action); }

    // As if pulled and let go: shows the control (animated) and runs the action. Before the
    // list is in a window (a screen that loads its first page as it loads) it only runs the
    // action: the list opens at rest, with the control out of sight.
    void beginRefreshing();
    // Back to rest; the content returns (animated) when it was pulled open.
    void endRefreshing();

    const std::shared_ptr<Label>& titleLabel() const { return label_; }
    // Where the spinner turns while refreshing.
    const std::shared_ptr<ActivityIndicatorView>& activityIndicator() const { return spinner_; }

    void layoutSubviews() override;

protected:
    RefreshControl();
    ScrollView* scrollView() const;
    void setState(RefreshState state);
    // The inset it added while refreshing (0 at rest).
    double heldInset() const { return holdsInset_ ? kHeight : 0; }

private:
    friend class ScrollView;
    // How far the content is pulled past the control's edge now (0 when not).
    virtual double pulledDistance(const ScrollView& scroll) const = 0;
    // The inset the control adds while refreshing, and where the content then rests.
    virtual void addInset(ScrollView& scroll, double amount) const = 0;
    virtual double restingOffset(const ScrollView& scroll) const = 0;
    virtual void place(ScrollView& scroll) = 0;

    // The scroll view's reports.
    void scrollViewDidScroll(ScrollView& scroll);
    // Whether letting go starts it (it then holds the inset).
    bool scrollViewWillEndDragging(ScrollView& scroll);
    void start(bool revealAnimated);
    void attachParts();

    RefreshState state_ = RefreshState::Idle;
    std::map<RefreshState, std::string> titles_;
    Action action_;
    bool holdsInset_ = false;
    std::shared_ptr<Label> label_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};

// Above the content: pulled down, it refreshes.
class RefreshHeader : public RefreshControl {
public:
    static std::shared_ptr<RefreshHeader> make(Action action = nullptr);
    std::string typeName() const override { return "RefreshHeader"; }

private:
    double pulledDistance(const ScrollView& scroll) const override;
    void addInset(ScrollView& scroll, double amount) const override;
    double restingOffset(const ScrollView& scroll) const override;
    void place(ScrollView& scroll) override;
};

// Below the content (or the bottom of the view, when the content is shorter): pulled up, it
// loads more. Hidden, it neither shows nor starts.
class RefreshFooter : public RefreshControl {
public:
    static std::shared_ptr<RefreshFooter> make(Action action = nullptr);
    std::string typeName() const override { return "RefreshFooter"; }

    // Ends refreshing and starts no more until resetNoMoreData.
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

private:
    double pulledDistance(const ScrollView& scroll) const override;
    void addInset(ScrollView& scroll, double amount) const override;
    double restingOffset(const ScrollView& scroll) const override;
    void place(ScrollView& scroll) override;
};

}  // namespace ui
