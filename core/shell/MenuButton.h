#pragma once

#include <string>

#include "ui/ViewController.h"

// The shell's buttons on any screen's navigation bar, and the login gate. `screen` must be held
// by a shared_ptr: the bar items hold it weakly.
namespace MenuButton {

// Left bar item "btn_menu_icon": slides the side menu in or out.
void addMenuButton(ui::ViewController& screen);
// Right bar item "btn_scan_icon": `onNavBarScan` on the screen.
void addScanButton(ui::ViewController& screen);
// A signed-in member goes on to the scanner; anyone else gets the login screen.
void onNavBarScan(ui::ViewController& screen);
// Pushes a new scanner, made by class name (it belongs to community); a screen that takes
// scanned products becomes its delegate. `text` is not read.
void startScan(ui::ViewController& screen, const std::string& text);
// Whether the member is signed in; when not, pushes the login screen first. Callers stop on
// false.
bool checkIsLogin(ui::ViewController& screen);

}  // namespace MenuButton
