#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

// One member as a card: the name over an orange band, then the phone, e-mail and identity
// number each after its caption, and the logo in the bottom right corner.
class My5TMembersManagementDetailView : public ui::View {
public:
    explicit My5TMembersManagementDetailView(ui::Rect frame);

    // Fills the four lines; a value the record lacks leaves its caption alone.
    void setDataWithDictionary(const nlohmann::json& member);

    // "caption  value", or the caption alone when there is no value.
    static std::string captioned(const std::string& caption, const std::string& value);

    std::shared_ptr<ui::Label> nameLable;
    std::shared_ptr<ui::Label> telephoneLable;
    std::shared_ptr<ui::Label> emailLable;
    std::shared_ptr<ui::Label> certificateNumLable;
    std::shared_ptr<ui::ImageView> bgImageView;
};
