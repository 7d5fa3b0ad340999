#pragma once

#include <memory>
#include <utility>

#include "ui/View.h"

// The base panel. A panel builds its subviews from the frame it was made with, in initSubViews,
// which runs once the panel is held by a shared_ptr (a view cannot own subviews before that):
// make panels with FatherView::create.
class FatherView : public ui::View {
public:
    explicit FatherView(ui::Rect frame) : ui::View(frame) {}

    template <class T = FatherView, class... Args>
    static std::shared_ptr<T> create(ui::Rect frame, Args&&... args) {
        auto panel = std::make_shared<T>(frame, std::forward<Args>(args)...);
        static_cast<FatherView&>(*panel).initSubViews();
        return panel;
    }

protected:
    virtual void initSubViews() {}
};
