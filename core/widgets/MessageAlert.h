#pragma once

#include <functional>
#include <string>

// The app's plain message alert: no title unless given, one "OK" button.
namespace MessageAlert {

// `onOk` runs when the button is pressed; hand it a weak callback when it touches a screen.
void show(const std::string& message, std::function<void()> onOk = nullptr,
          const std::string& title = "");

}  // namespace MessageAlert
