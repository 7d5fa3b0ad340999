/*
 * Declares the palette as one function per colour role, so changing a role's colour changes it
 * wherever that role is asked for.
 */
#pragma once

#include "ui/Color.h"

// The app's palette.
namespace QNColor {

ui::Color themeColor();
ui::Color borderColor();
ui::Color tabBarTintColor();
ui::Color navigationBarBackgoundColor();
ui::Color navigationItemTitleColor();
ui::Color navigationBackButonColor();
ui::Color buttonColor();
ui::Color pageControlWetherCurrentPageColor(bool current);
ui::Color tableViewCellSeparatorDefaultColor();
ui::Color labelTextColor();
ui::Color textFiledTintAndTextColor();
ui::Color deepOrangeColor();

}  // namespace QNColor
