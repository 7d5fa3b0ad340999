#pragma once

#include <string>

// Input rules shared by the account screens, and the app's version text.
namespace Utils {

// 8 to 16 ASCII letters and digits, neither all letters nor all digits.
bool checkPassword(const std::string& text);
// 15 digits, or 17 digits followed by a digit or an upper-case "X".
bool checkUserIdCard(const std::string& text);
std::string getCurrentAppVersion();

}  // namespace Utils
