/*
 * Builds the cell from its layout file. The constructor registers the four labels under their
 * outlet names, so the loader can bind them when load creates the cell from kLayoutName.
 */
#include "member/enter/EnterRecordHistoryTableViewCell.h"

EnterRecordHistoryTableViewCell::EnterRecordHistoryTableViewCell() {
    declareOutlet("startTimeLable", startTimeLable);
    declareOutlet("endTimeLable", endTimeLable);
    declareOutlet("projectNameLable", projectNameLable);
    declareOutlet("orderIDLable", orderIDLable);
}

std::shared_ptr<EnterRecordHistoryTableViewCell> EnterRecordHistoryTableViewCell::load() {
    return loadFromLayout<EnterRecordHistoryTableViewCell>(kLayoutName);
}

// Adds no selection look of its own; the base class does all of it.
void EnterRecordHistoryTableViewCell::setSelected(bool selected, bool animated) {
    LayoutTableViewCell::setSelected(selected, animated);
}
