/*
 * Builds a length-of-stay row that reports to its StayDateCellDelegate. A tap on its 30-tall top
 * button opens the row, and a button from the week grid closes it and reports a number of weeks.
 * isOpenCell gates the two steps, so each opening is reported once and a week is taken only while
 * the row is open.
 */
#include "sites/oldsitepage/BookOfficeStayDateCell.h"

#include "core/language/Language.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

std::shared_ptr<BookOfficeStayDateCell> BookOfficeStayDateCell::create(
    const std::string& reuseIdentifier) {
    auto cell = std::make_shared<BookOfficeStayDateCell>(reuseIdentifier);
    // Subviews are built only after the shared_ptr exists, since their callbacks bind this cell.
    cell->initSubViews();
    return cell;
}

void BookOfficeStayDateCell::initSubViews() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto top = std::make_shared<ui::Button>(ui::Rect(0, 0, ui::Screen::main().width(), 30));
    top->setName("stayDateButton");
    top->addAction(ui::ControlEvent::TouchUpInside,
                   ui::weakCallback(this, &BookOfficeStayDateCell::selectOpenCellButton));
    contentView()->addSubview(top);
    titleTextLabel = std::make_shared<ui::Label>(ui::Rect(15, 5, 130, 30));
    titleTextLabel->setTextAlignment(ui::TextAlignment::Left);
    top->addSubview(titleTextLabel);
    valueTextLabel = std::make_shared<ui::Label>(ui::Rect(135, 5, 155, 30));
    valueTextLabel->setTextAlignment(ui::TextAlignment::Right);
    valueTextLabel->setTextColor(ui::Color::gray(0.5));
    valueTextLabel->setAdjustsFontSizeToFitWidth(true);
    top->addSubview(valueTextLabel);
}

void BookOfficeStayDateCell::addWeeksButtonContentView() {
    if (weekButtonContentView) return;
    weekButtonContentView =
        std::make_shared<ui::View>(ui::Rect(0, 35, ui::Screen::main().width(), 80));
    weekButtonContentView->setBackgroundColor(ui::Color::clear());
    weekButtonContentView->setHidden(true);
    std::string one = Language::text("bookofficepage.celllabel.week.text", "week");
    std::string many = Language::text("bookofficepage.celllabel.weeks.text", "weeks");
    // The twelve buttons sit in two rows of six, 53 apart across and 40 down. For k = 7 that is
    // row 1, column 1, frame x 56 and y 40, titled "8" plus the plural word.
    for (int k = 0; k < 12; ++k) {
        int row = k / 6, column = k % 6;
        auto button = std::make_shared<ui::Button>(ui::Rect(column * 53 + 3, row * 40, 50, 30));
        button->setBackgroundColor(ui::Color::gray(0.85));
        button->titleLabel()->setFont(ui::Font::system(11));
        button->setTitle(std::to_string(k + 1) + " " + (k == 0 ? one : many));
        button->setTag(kFirstWeekTag + k);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &BookOfficeStayDateCell::selectWeekButton));
        weekButtonContentView->addSubview(button);
    }
    contentView()->addSubview(weekButtonContentView);
}

void BookOfficeStayDateCell::selectOpenCellButton() {
    if (isOpenCell) return;
    isOpenCell = true;
    if (auto delegate = stayDateCellDelegate.lock()) delegate->openStayDateCell();
}

void BookOfficeStayDateCell::selectWeekButton(ui::Control& sender) {
    if (!isOpenCell) return;
    isOpenCell = false;
    // Tags run from 101 to 112, so subtracting 100 reports 1 to 12 weeks; the first button reports
    // 1.
    if (auto delegate = stayDateCellDelegate.lock()) delegate->changeStayWeek(sender.tag() - 100);
}
