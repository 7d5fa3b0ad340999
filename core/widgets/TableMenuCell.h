#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/widgets/MenuActionDelegate.h"
#include "ui/Button.h"
#include "ui/IndexPath.h"
#include "ui/Label.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/TableViewCell.h"

// A member card whose content slides left under a sideways drag to uncover a strip of menu
// buttons (80 pt each) behind it.
//
// The content's x is the row's state: 0 closed, -80 x menuCount open. While the finger moves
// the content follows it within [-80n - 20, 50]; reaching either end snaps the row open (left)
// or closed (right) at once. On release a row that was closed opens when dragged more than
// 20 pt to the left and springs back closed for less; a row that was open closes when dragged
// more than 20 pt to the right and springs back open for less; a drag the other way leaves the
// content where the finger left it. Every slide takes 0.2 s and ends by telling the delegate
// the menu is shown or hidden. Mostly vertical drags are left to the list.
//
// Made by a table's data source; configWithData (in every cellForRow) builds the card and the
// menu, and must come before the row is shown.
class TableMenuCell : public ui::TableViewCell {
public:
    static constexpr double kMenuButtonWidth = 80;
    static constexpr double kOverdrag = 20;      // past the open position, while dragging
    static constexpr double kRightLimit = 50;    // past the closed position, while dragging
    static constexpr double kSnapDistance = 20;  // a shorter release springs back
    static constexpr double kSlideDuration = 0.2;
    // The menu button that also asks the list to delete the row.
    static constexpr int kDeleteTag = 2;

    TableMenuCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    // Rebuilds the card (in `cellFrame`, the members list gives (0, 0, W, 110)) and one menu
    // button per title, tagged by its index; the menu starts hidden.
    void configWithData(ui::IndexPath indexPath, const std::vector<std::string>& menuData,
                        ui::Rect cellFrame);
    // "member_name", "phone" and "email" of a member record; anything missing shows empty.
    void setDataWithDictionary(const nlohmann::json& member);

    // Closes an open row with a 0.2 s slide, then tells the delegate and runs `completion`.
    // Nothing happens (and `completion` is not called) for a row already closed or with
    // `hidden` false. `animated` is not consulted: closing always slides.
    void setMenuHidden(bool hidden, bool animated, std::function<void()> completion = nullptr);
    void setMenuViewHidden(bool hidden);
    bool menuViewHidden() const { return menuViewHidden_; }

    // The colour of the menu button at `index`: deep orange first, red for the rest.
    static ui::Color menuButtonColor(int index);

    // Not owned: the list holding the row.
    MenuActionDelegate* menuActionDelegate() const { return menuActionDelegate_; }
    void setMenuActionDelegate(MenuActionDelegate* delegate) { menuActionDelegate_ = delegate; }

    const std::optional<ui::IndexPath>& indexpathNum() const { return indexpathNum_; }
    int menuCount() const { return menuCount_; }
    const std::shared_ptr<ui::View>& cellView() const { return cellView_; }
    const std::shared_ptr<ui::View>& menuView() const { return menuView_; }
    const std::vector<std::shared_ptr<ui::Button>>& menuButtons() const { return menuButtons_; }
    // Where the drag began: the finger's x in the content view, and the content's x.
    double startX() const { return startX_; }
    double cellX() const { return cellX_; }

    std::shared_ptr<ui::Label> nameLable;
    std::shared_ptr<ui::Label> telePhoneLable;
    std::shared_ptr<ui::Label> emailLable;

    // While the menu shows, the row neither highlights nor selects.
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setSelected(bool selected, bool animated = false) override;

private:
    bool gestureRecognizerShouldBegin(const ui::PanGestureRecognizer& pan) const;
    void cellPanGes(ui::GestureRecognizer& recognizer);
    void menuBtnClick(ui::Control& button);
    void cellViewMoveToX(double x);
    void cellReset(double distance);
    void initCellFrame(double x);
    // Slides the content to the open or closed position, then reports it.
    void slide(bool open, std::function<void()> completion = nullptr);
    void didSlide(bool open, std::function<void()> completion);
    double openX() const { return -kMenuButtonWidth * menuCount_; }

    std::shared_ptr<ui::View> cellView_;
    std::shared_ptr<ui::View> menuView_;
    std::vector<std::shared_ptr<ui::Button>> menuButtons_;
    std::shared_ptr<ui::PanGestureRecognizer> pan_;
    bool menuViewHidden_ = true;
    double startX_ = 0;
    double cellX_ = 0;
    ui::WeakDelegate<MenuActionDelegate> menuActionDelegate_;
    std::optional<ui::IndexPath> indexpathNum_;
    int menuCount_ = 0;
};
