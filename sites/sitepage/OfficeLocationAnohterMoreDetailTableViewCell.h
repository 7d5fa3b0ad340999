#pragma once

#include <memory>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A booking row of the site page: its caption and an arrow on the right, in a 50-point row.
class OfficeLocationAnohterMoreDetailTableViewCell : public ui::TableViewCell {
public:
    explicit OfficeLocationAnohterMoreDetailTableViewCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::ImageView> arrowImageView;
};
