#pragma once

#include <memory>

#include "core/widgets/LayoutTableViewCell.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// The row of the choice tables: a framed box with the choice's title on the left and the chosen
// value on the right. Screens dequeue it by their own identifier and otherwise load a new one
// from its layout file with load().
class ConferenceHeaderTableCell : public LayoutTableViewCell {
public:
    static constexpr const char* kLayoutName = "ConferenceHeaderTableCell";

    ConferenceHeaderTableCell();
    static std::shared_ptr<ConferenceHeaderTableCell> load();

    std::shared_ptr<ui::Label> cellTitleLabel;
    std::shared_ptr<ui::Label> cellDetailLabel;
    std::shared_ptr<ui::ImageView> selectImageView;
    std::shared_ptr<ui::View> cellBoxView;

protected:
    void awakeFromLayout() override;
};
