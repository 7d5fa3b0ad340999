#pragma once

// Hears the length-of-stay row: it was opened, or a number of weeks was chosen.
class StayDateCellDelegate {
public:
    virtual ~StayDateCellDelegate() = default;
    virtual void openStayDateCell() = 0;
    virtual void changeStayWeek(int weeks) = 0;
};
