/*
 * Sends the load of a single order and passes on only an answer that the helper accepts and whose
 * result is a JSON object.
 */
#include "orders/lists/OrderInfoRequest.h"

#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "foundation/Log.h"
#include "ui/ViewController.h"
#include "ui/WeakCallback.h"

void requestOrderInfo(ui::ViewController& screen, const std::string& orderHeaderId,
                      std::function<void(const nlohmann::json& order)> show) {
    auto token = QNRequestManager::sharedManager().accessToken();
    // Without a token or an order id, the call stops before the request manager is used.
    if (!token || orderHeaderId.empty()) {
        // Nothing to ask for: the rows stay those of an empty order.
        foundation::log("QN_APP_ORDER_INFO: not sent, no order or nobody signed in");
        return;
    }
    // The caller's show function is moved into the callback, so it lives as long as the request's
    // callback.
    auto answered = [show = std::move(show)](const RequestOperation&,
                                             QNRequestManager::Answer answer) {
        // An answer not marked yes by ResponseHelper returns here, and show is not called.
        if (!ResponseHelper::isResponseStatusYes(answer)) return;
        const nlohmann::json* order = ResponseHelper::getResultDict(answer);
        // A missing result, or one that is not an object, is dropped, so show only ever receives
        // an object.
        if (!order || !order->is_object()) return;
        show(*order);
    };
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_ORDER_INFO", {{"oauth_token", *token}, {"order_header_id", orderHeaderId}},
        ui::weakCallback(&screen, std::move(answered)), logOnlyFailure("Request Error :"));
}
