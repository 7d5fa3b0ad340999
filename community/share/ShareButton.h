#pragma once

#include <functional>

#include "ui/ViewController.h"

// The share button of the detail pages: a right bar button showing "btn_share_icon", there only
// when WeChat is installed as the page loads (installing it later shows the button the next
// time the page opens).
namespace ShareButton {

void addIfWeChatInstalled(ui::ViewController& screen, std::function<void()> action);

}  // namespace ShareButton
