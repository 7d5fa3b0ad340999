#pragma once

#include "ui/Color.h"
#include "ui/Control.h"

namespace ui {

// An on/off switch (51 x 31 pt); a tap flips it and sends ValueChanged.
class Switch : public Control {
public:
    Switch() : Control(Rect(0, 0, 51, 31)) {}
    explicit Switch(Rect frame) : Control(frame) {}
    std::string typeName() const override { return "Switch"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    Color onTintColor() const { return onTint_; }
    void setOnTintColor(Color color);

    Size sizeThatFits(Size) const override { return {51, 31}; }
    ControlEvent primaryActionEvent() const override { return ControlEvent::ValueChanged; }

protected:
    void didTapInside(const Touch& touch) override;

private:
    bool on_ = false;
    Color onTint_ = Color::rgb(76, 217, 100);
};

}  // namespace ui
