#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// One FAQ entry in the list: the question on one line after its mark, the start of the answer
// under it on at most two.
class My5TCommonProblemsTableViewCell : public ui::TableViewCell {
public:
    My5TCommonProblemsTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void setDataWithDictionary(const nlohmann::json& entry);

    std::shared_ptr<ui::ImageView> qusetionImageView;
    std::shared_ptr<ui::Label> qusetionLable;
    std::shared_ptr<ui::Label> answerLable;

private:
    void initSubViews();
};
