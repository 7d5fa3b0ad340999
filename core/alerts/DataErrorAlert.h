#pragma once

#include <functional>

// The alert of a booking or visit form opened while the site-list cache holds no site list:
// "数据错误", "没有城市和门店数据，请返回首页" and one button, whose tap runs `onClose` (the form
// pops itself).
namespace DataErrorAlert {

void show(std::function<void()> onClose);

}  // namespace DataErrorAlert
