#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A headline in the list: a box with the picture on the left and, beside it, the title, the
// summary (two lines at most) and the time, right-aligned at the bottom.
class HeadLinesTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell1";

    HeadLinesTableViewCell()
        : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
    static std::shared_ptr<HeadLinesTableViewCell> create();

    std::shared_ptr<ui::ImageView> boxView;
    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> contentLable;
    std::shared_ptr<ui::Label> timeLable;

    void setDataWithDictionary(const nlohmann::json& headline);

private:
    void build();
};
