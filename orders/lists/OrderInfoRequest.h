#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace ui {
class ViewController;
}  // namespace ui

// QN_APP_ORDER_INFO, the load of one member order for the order detail and the pay-way page:
// sent with the member's token and the order's id, or not at all (logged) without either. A load
// is dropped with its screen: the answer reaches `screen` only while it lives, a refusal's alert
// included. A record accepted by the gateway goes to `show`; a refusal shows its alert; any other
// answer and a failure (logged) leave the screen as it was.
void requestOrderInfo(ui::ViewController& screen, const std::string& orderHeaderId,
                      std::function<void(const nlohmann::json& order)> show);
