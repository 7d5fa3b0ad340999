#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/FatherView.h"
#include "ui/ImageView.h"

// The site page's header: the site's picture, 135 points high.
class OfficeLocationMoreDetailHeadView : public FatherView {
public:
    explicit OfficeLocationMoreDetailHeadView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<OfficeLocationMoreDetailHeadView> create(ui::Rect frame) {
        return FatherView::create<OfficeLocationMoreDetailHeadView>(frame);
    }

    std::shared_ptr<ui::ImageView> headImageView;
    // The picture of the row's img_path, the placeholder until it comes (or for good).
    void setDataWithDictionary(const nlohmann::json& site);

protected:
    void initSubViews() override;
};
