/*
 * Builds the hot-word panel: a white background, a caption, then one system button for each frame
 * HotWordLayout gives, titled from each record's "hot_word_content". A tap passes the tapped
 * button to buttonBlock.
 */
#include "community/headlines/HeadlinesSearchContentView.h"

#include "community/headlines/HotWordLayout.h"
#include "foundation/Json.h"
#include "ui/WeakCallback.h"

void HeadlinesSearchContentView::initSubViews() {
    setBackgroundColor(ui::Color::white());
    captionLabel = std::make_shared<ui::Label>(ui::Rect(20, 5, 150, 30));
    captionLabel->setText("热门搜索：");
    addSubview(captionLabel);
}

void HeadlinesSearchContentView::setDataWithArray(const nlohmann::json& hotWords) {
    // Anything other than an array adds no buttons.
    if (!hotWords.is_array()) return;
    // frames returns min(size, 8) rects, so records past the eighth get no button, and hotWords[i]
    // always stays in range.
    auto frames = HotWordLayout::frames(hotWords.size(), frame().width());
    for (size_t i = 0; i < frames.size(); ++i) {
        auto button = std::make_shared<ui::Button>(frames[i], ui::ButtonType::System);
        button->setTitle(foundation::Json::labelText(hotWords[i], "hot_word_content"));
        button->setTitleColor(ui::Color::black());
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &HeadlinesSearchContentView::buttonAction));
        addSubview(button);
        wordButtons.push_back(std::move(button));
    }
}

void HeadlinesSearchContentView::buttonAction(ui::Control& sender) {
    auto* button = dynamic_cast<ui::Button*>(&sender);
    if (!button || !buttonBlock) return;
    // The block is copied before the call, so it survives even if the call reassigns buttonBlock.
    auto block = buttonBlock;
    block(*button);
}
