#pragma once

#include <functional>
#include <memory>

#include "core/widgets/FatherView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TextField.h"

// The search bar: a framed field with the search button at its right end and a thin line under
// the bar. The button (tag 30) goes to `searchBlock`; the return key only closes the keyboard.
class HeadlinesSearchView : public FatherView, public ui::TextFieldDelegate {
public:
    static constexpr int kSearchButtonTag = 30;
    using SearchBlock = std::function<void(ui::Button&)>;

    explicit HeadlinesSearchView(ui::Rect frame) : FatherView(frame) {}

    std::shared_ptr<ui::ImageView> boxView;
    std::shared_ptr<ui::TextField> textfield;
    std::shared_ptr<ui::Button> searchButton;
    SearchBlock searchBlock;

    bool shouldReturn(ui::TextField& field) override;

protected:
    void initSubViews() override;

private:
    void buttonAction(ui::Control& sender);
};
