#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"
#include "ui/Label.h"

// The hot-word panel: the caption "热门搜索：" and a button for each of the first eight hot words
// (HotWordLayout), which go to `buttonBlock`.
class HeadlinesSearchContentView : public FatherView {
public:
    using ButtonBlock = std::function<void(ui::Button&)>;

    explicit HeadlinesSearchContentView(ui::Rect frame) : FatherView(frame) {}

    std::shared_ptr<ui::Label> captionLabel;
    std::vector<std::shared_ptr<ui::Button>> wordButtons;
    ButtonBlock buttonBlock;

    // Hot word records ("hot_word_content"); a record without a text shows an empty title.
    void setDataWithArray(const nlohmann::json& hotWords);

protected:
    void initSubViews() override;

private:
    void buttonAction(ui::Control& sender);
};
