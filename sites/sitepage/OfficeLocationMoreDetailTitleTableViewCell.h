#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "sites/sitepage/CellButtonDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// Row 0 of the site page: the site's name on the first line and, unfolded, a panel with the
// address and the description, then the fold button under it. Folded, the button covers the
// whole 40-point row and a hairline shows under it. The page keeps the fold flag and sets the
// row again on every reload: the data first, then judgeCellIsOpen.
class OfficeLocationMoreDetailTitleTableViewCell : public ui::TableViewCell {
public:
    explicit OfficeLocationMoreDetailTitleTableViewCell(const std::string& reuseIdentifier)
        : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}
    // Its buttons report through weak callbacks, so it is made held by a shared_ptr.
    static std::shared_ptr<OfficeLocationMoreDetailTitleTableViewCell> create(
        const std::string& reuseIdentifier);

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<ui::Label> addressLable;
    std::shared_ptr<ui::Label> contentLable;
    std::shared_ptr<ui::Button> imageButton;
    std::shared_ptr<ui::View> lineView;
    ui::WeakDelegate<CellButtonDelegate> cellButtonDelegate;

    void setDataWithDictionary(const nlohmann::json& site, const nlohmann::json& descDict);
    void judgeCellIsOpen(bool open);
    void buttonAction();

private:
    void initSubViews();
};
