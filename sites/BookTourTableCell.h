#pragma once

#include <memory>

#include "core/widgets/LayoutTableViewCell.h"
#include "ui/Label.h"
#include "ui/TextField.h"

// A row of the visit form that takes text: a framed box with the row's title and a field.
// Loaded from its layout file; the form dequeues it as "TourCell".
class BookTourTableCell : public LayoutTableViewCell {
public:
    static constexpr const char* kLayoutName = "BookTourTableCell";

    BookTourTableCell();
    static std::shared_ptr<BookTourTableCell> load();

    std::shared_ptr<ui::View> cellBox;
    std::shared_ptr<ui::Label> cellTitleLabel;
    std::shared_ptr<ui::TextField> cellDetailField;

protected:
    void awakeFromLayout() override;
};
