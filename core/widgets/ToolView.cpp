#include "core/widgets/ToolView.h"

#include "core/language/Language.h"
#include "core/widgets/PrimaryButton.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

void ToolView::initSubViews() {
    struct Entry {
        double x;
        const char* key;
        int tag;
    };
    // OK keeps to the screen's right edge, whatever the bar's own width.
    const Entry entries[] = {{5, kCancelKey, kCancelTag},
                             {ui::Screen::main().width() - 65, kOkKey, kOkTag}};
    for (const auto& entry : entries) {
        // A system button (a pressed title fades) with the filled look.
        auto button =
            std::make_shared<ui::Button>(ui::Rect(entry.x, 2, 60, 36), ui::ButtonType::System);
        PrimaryButton::style(*button);
        button->setTitle(Language::text(entry.key, ""));
        button->setTag(entry.tag);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &ToolView::buttonAction));
        addSubview(button);
    }
}

void ToolView::buttonAction(ui::Control& sender) {
    auto* button = dynamic_cast<ui::Button*>(&sender);
    if (!button || !buttonBlock_) return;
    // The block may close the screen that holds the bar.
    auto keep = shared_from_this();
    auto block = buttonBlock_;
    block(*button);
}
