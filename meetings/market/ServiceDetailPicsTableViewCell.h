#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

// The vendor detail's picture strip. The record carries no pictures, so the strip shows one
// placeholder picture for every vendor.
class ServiceDetailPicsTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 110;

    ServiceDetailPicsTableViewCell();

    std::shared_ptr<ui::ScrollView> picsScrolllView;
    std::shared_ptr<ui::ImageView> picsImageView;

    void setDataWithDictionary(const nlohmann::json& vendor);
};
