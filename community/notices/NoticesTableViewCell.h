#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A notice: a white box with an orange strip down its left side carrying the notice icon, the
// title, the body wrapped to any number of lines and the time under it, right-aligned. The box
// stands 5 pt inside the row at the top and the bottom; the row's height is the body's plus 70.
class NoticesTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";
    static constexpr const char* kIconImage = "img_infromation_box";
    static constexpr double kContentFontSize = 13;

    NoticesTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
    static std::shared_ptr<NoticesTableViewCell> create();

    std::shared_ptr<ui::ImageView> bgView;
    std::shared_ptr<ui::View> orangeView;
    std::shared_ptr<ui::ImageView> imageview;
    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> contentLable;
    std::shared_ptr<ui::Label> timeLable;

    void setContentWithDictionary(const nlohmann::json& notice);

    // The width the body wraps at, and the row a notice needs (its body measured at that width).
    static double contentWidth();
    static double rowHeight(const nlohmann::json& notice);

private:
    void build();
};
