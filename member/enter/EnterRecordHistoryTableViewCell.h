#pragma once

#include <memory>

#include "core/widgets/LayoutTableViewCell.h"
#include "ui/Label.h"

// A past stay: its start and end, the site and the order. Laid out by its layout file; no
// screen shows it yet.
class EnterRecordHistoryTableViewCell : public LayoutTableViewCell {
public:
    static constexpr const char* kLayoutName = "EnterRecordHistoryTableViewCell";

    EnterRecordHistoryTableViewCell();
    static std::shared_ptr<EnterRecordHistoryTableViewCell> load();

    void setSelected(bool selected, bool animated = false) override;

    std::shared_ptr<ui::Label> startTimeLable;
    std::shared_ptr<ui::Label> endTimeLable;
    std::shared_ptr<ui::Label> projectNameLable;
    std::shared_ptr<ui::Label> orderIDLable;
};
