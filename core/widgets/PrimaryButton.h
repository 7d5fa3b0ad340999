#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"

// The app's filled button, the one a form ends with: a white title on the main colour, its
// corners rounded by 5 pt and its title kept within them, grey while disabled. Made here, once,
// so every screen's looks the same; a screen adds its name, tag, action and resizing, and
// enables or disables it.
namespace PrimaryButton {

constexpr double kCornerRadius = 5;

// Its shade while disabled: grey for a code button counting down or a sheet's bar, light grey
// for a contract not yet read. The shade is chosen when the button is made; the button wears
// it by itself whenever it is disabled.
enum class Disabled { Grey, LightGrey };
ui::Color disabledColor(Disabled shade = Disabled::Grey);

// A custom button with that look (its title in the toolkit's 15 pt).
std::shared_ptr<ui::Button> make(ui::Rect frame, const std::string& title = "",
                                 Disabled shade = Disabled::Grey);
// Gives that look to a button already made (one from a layout file keeps the file's font).
void style(ui::Button& button, Disabled shade = Disabled::Grey);

}  // namespace PrimaryButton
