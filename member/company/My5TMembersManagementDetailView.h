#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/widgets/FatherView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// One member as a card: the name over an orange band, then the phone, e-mail and identity
// number each after its caption, and the logo in the bottom right corner.
class My5TMembersManagementDetailView : public FatherView {
public:
    explicit My5TMembersManagementDetailView(ui::Rect frame) : FatherView(frame) {}
    static std::shared_ptr<My5TMembersManagementDetailView> create(ui::Rect frame) {
        return FatherView::create<My5TMembersManagementDetailView>(frame);
    }

    // Fills the four lines; a value the record lacks leaves its caption alone.
    void setDataWithDictionary(const nlohmann::json& member);

    // "caption  value", or the caption alone when there is no value.
    static std::string captioned(const std::string& caption, const std::string& value);

    std::shared_ptr<ui::Label> nameLable;
    std::shared_ptr<ui::Label> telephoneLable;
    std::shared_ptr<ui::Label> emailLable;
    std::shared_ptr<ui::Label> certificateNumLable;
    std::shared_ptr<ui::ImageView> bgImageView;

protected:
    void initSubViews() override;
};
