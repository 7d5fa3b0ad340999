#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/FatherView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// The manager's page header: a picture across the top with the round portrait and the name.
class MainFloorManagerDetailTopView : public FatherView {
public:
    using FatherView::FatherView;

    void setDataWithDictionary(const nlohmann::json& record);

    std::shared_ptr<ui::ImageView> bgImageView;
    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> nameLable;

protected:
    void initSubViews() override;
};
