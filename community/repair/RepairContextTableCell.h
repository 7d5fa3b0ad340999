#pragma once

#include <memory>

#include "core/widgets/LayoutTableViewCell.h"
#include "ui/Label.h"
#include "ui/TextView.h"

// The repair form's text row: its title above a framed text of several lines.
class RepairContextTableCell : public LayoutTableViewCell {
public:
    static constexpr const char* kLayoutName = "RepairContextTableCell";

    RepairContextTableCell();
    static std::shared_ptr<RepairContextTableCell> load();

    std::shared_ptr<ui::Label> cellTitleLabel;
    std::shared_ptr<ui::TextView> contextView;

protected:
    void awakeFromLayout() override;
};
