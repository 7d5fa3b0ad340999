#pragma once

#include <string>

#include "ui/Image.h"
#include "ui/ViewController.h"

// What any screen sets on its navigation bar. Call as ::NavigationBar:: where the toolkit's
// ui::NavigationBar is in sight.
namespace NavigationBar {

// The tallest title view the bar takes; a higher image is scaled down to it.
inline constexpr double kTitleViewMaxHeight = 44;

// The back button shown on `screen` carries `title` ("" shows the arrow alone). The back item
// belongs to the screen below, so nothing happens for a screen that is not in a stack above its
// root.
void setBackButtonTitle(ui::ViewController& screen, const std::string& title);

// The image, aspect-fit, in place of the title; a missing image leaves the title as it is.
void setTitleViewWithImage(ui::ViewController& screen, const ui::ImagePtr& image);

// The title view's size for an image of `size`.
ui::Size titleViewSizeForImage(ui::Size size);

}  // namespace NavigationBar
