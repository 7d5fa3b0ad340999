/*
 * Holds the palette's values, with several roles returning another role's result. buttonColor,
 * labelTextColor and textFiledTintAndTextColor follow themeColor, and the tab bar tint, the
 * navigation bar background and the current page dot all use the same orange.
 */
#include "core/util/QNColor.h"

namespace {
// The platform's stock orange.
ui::Color orange() {
    return {1.0, 0.5, 0.0, 1.0};
}
}  // namespace

namespace QNColor {

ui::Color themeColor() {
    return ui::Color::rgb(236, 105, 65);
}
ui::Color borderColor() {
    return ui::Color::rgb(194, 194, 194);
}
ui::Color tabBarTintColor() {
    return orange();
}
ui::Color navigationBarBackgoundColor() {
    return orange();
}
ui::Color navigationItemTitleColor() {
    return ui::Color::white();
}
ui::Color navigationBackButonColor() {
    return ui::Color::white();
}
ui::Color buttonColor() {
    return themeColor();
}
// The current page's dot is orange and every other dot is white.
ui::Color pageControlWetherCurrentPageColor(bool current) {
    return current ? orange() : ui::Color::white();
}
ui::Color tableViewCellSeparatorDefaultColor() {
    return ui::Color::rgb(224, 224, 224);
}
ui::Color labelTextColor() {
    return themeColor();
}
ui::Color textFiledTintAndTextColor() {
    return themeColor();
}
ui::Color deepOrangeColor() {
    return ui::Color::rgb(228, 82, 50);
}

}  // namespace QNColor
