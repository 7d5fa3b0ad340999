#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A member's card as an ordinary member sees it in the company list: the same card as the
// administrator's sliding row, with nothing behind it.
class MyQNMemberNotAdminTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kCardHeight = 100;

    MyQNMemberNotAdminTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    // "member_name", "phone" and "email"; anything missing shows empty.
    void setDataWithDictionary(const nlohmann::json& member);

    std::shared_ptr<ui::Label> nameLable;
    std::shared_ptr<ui::Label> telePhoneLable;
    std::shared_ptr<ui::Label> emailLable;
};
