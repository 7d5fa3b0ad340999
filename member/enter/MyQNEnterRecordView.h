#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/FatherView.h"
#include "ui/Label.h"

// The header card of the older entry record page: the site, start and end of the stay, the
// access card and the telephone, each a caption with a value label beside it.
class MyQNEnterRecordView : public FatherView {
public:
    using FatherView::FatherView;

    // Nothing is filled yet: which keys would fill the values is not settled.
    void setDataWithDictionary(const nlohmann::json& record);

    std::shared_ptr<ui::Label> placeLable;
    std::shared_ptr<ui::Label> startLable;
    std::shared_ptr<ui::Label> endLable;
    std::shared_ptr<ui::Label> cardNumberLable;
    std::shared_ptr<ui::Label> contactLable;

protected:
    void initSubViews() override;
};
