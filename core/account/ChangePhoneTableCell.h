#pragma once

#include <memory>

#include "core/account/ChangePhoneCellDelegate.h"
#include "core/account/CodeCountdown.h"
#include "core/widgets/LayoutTableViewCell.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

// A row of the change-of-phone screen: a framed field with its icon (from the layout file) and
// a button on the right. Row 0's button asks for a code and then counts down (CodeCountdown,
// held by the row and stopped with it); row 1's confirms. Each button checks its field first.
class ChangePhoneTableCell : public LayoutTableViewCell, public ui::TextFieldDelegate {
public:
    static constexpr const char* kLayoutName = "ChangePhoneTableCell";

    ChangePhoneTableCell();
    static std::shared_ptr<ChangePhoneTableCell> load();

    std::shared_ptr<ui::TextField> changeTextFiled;
    std::shared_ptr<ui::ImageView> cellImageView;
    std::shared_ptr<ui::Button> cellButton;
    int cellRow = 0;

    void setDelegate(ChangePhoneCellDelegate* delegate) { delegate_ = delegate; }

    // The button: the row's check, then (row 0) the countdown, then the delegate.
    void cellButtonAction();
    // One step of the countdown, starting it when none runs (the timer's action too).
    void getNextCodeNeedTime();
    const std::shared_ptr<foundation::Timer>& codeTimer() const { return countdown_.timer(); }
    int leaseTime() const { return countdown_.leaseTime(); }

    bool shouldReturn(ui::TextField& field) override;

protected:
    void awakeFromLayout() override;

private:
    ui::WeakDelegate<ChangePhoneCellDelegate> delegate_;
    CodeCountdown countdown_;
};
