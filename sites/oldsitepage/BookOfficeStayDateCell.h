#pragma once

#include <memory>
#include <string>

#include "sites/oldsitepage/StayDateCellDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The length-of-stay row of an older booking form: a tap on its top opens it (the owner shows
// the grid of twelve week buttons), a week button closes it and reports the weeks. No screen
// shows it.
class BookOfficeStayDateCell : public ui::TableViewCell {
public:
    static constexpr int kFirstWeekTag = 101;

    explicit BookOfficeStayDateCell(const std::string& reuseIdentifier)
        : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}
    // Its buttons report through weak callbacks, so it is made held by a shared_ptr.
    static std::shared_ptr<BookOfficeStayDateCell> create(const std::string& reuseIdentifier);

    std::shared_ptr<ui::Label> titleTextLabel;
    std::shared_ptr<ui::Label> valueTextLabel;
    std::shared_ptr<ui::View> weekButtonContentView;
    bool isOpenCell = false;
    ui::WeakDelegate<StayDateCellDelegate> stayDateCellDelegate;

    // Builds the week grid once.
    void addWeeksButtonContentView();
    void selectOpenCellButton();
    void selectWeekButton(ui::Control& sender);

private:
    void initSubViews();
};
