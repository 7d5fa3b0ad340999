#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A text section of the vendor detail: the value of one key of the record, laid out whole, or
// "暂无详细介绍" without one. The introduction reads "navigation_member_services_content".
class ServiceDetailIntroductionTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kKey = "navigation_member_services_content";

    ServiceDetailIntroductionTableViewCell() : ServiceDetailIntroductionTableViewCell(kKey) {}

    std::shared_ptr<ui::Label> contentLable;

    void setDataWithDictionary(const nlohmann::json& vendor);

protected:
    explicit ServiceDetailIntroductionTableViewCell(const char* key);

private:
    const char* key_;
};
