/*
 * Builds the WeChat web-page share for an event or a headline. Each public function reads its
 * record's link key and gives nothing when the key is missing or is not text. The shared builder
 * then turns down any address that is not a web address and fills in the title, the description
 * and the scene.
 */
#include "community/share/LinkShare.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"
#include "web/WebAddress.h"

namespace LinkShare {

namespace {

std::optional<WeChatSendMessageRequest> request(const nlohmann::json& record, const char* titleKey,
                                                const char* descriptionKey, const std::string& page,
                                                WeChatScene scene) {
    // The address is checked after it is built, so an event is judged by the full gateway address,
    // not by its path alone.
    if (!web::WebAddress::isWebAddress(page)) return std::nullopt;
    WeChatSendMessageRequest share;
    share.message.title = foundation::Json::labelText(record, titleKey);
    share.message.description = foundation::Json::labelText(record, descriptionKey);
    share.message.webpageUrl = page;
    // Marks the request as a web-page message rather than a text-only one.
    share.textOnly = false;
    share.scene = scene;
    return share;
}

}  // namespace

std::optional<WeChatSendMessageRequest> forEvent(const nlohmann::json& event, WeChatScene scene) {
    auto path = foundation::Json::text(event, "activty_url");
    if (!path) return std::nullopt;
    // The path is appended as the gateway sends it, never escaped again.
    return request(event, "activty_name", "description", ServerPath::urlForPath(*path), scene);
}

std::optional<WeChatSendMessageRequest> forHeadline(const nlohmann::json& headline,
                                                    WeChatScene scene) {
    auto link = foundation::Json::text(headline, "headlines_link");
    if (!link) return std::nullopt;
    // A headline's link is used as it comes, without the gateway host.
    return request(headline, "headlines_title", "headlines_summary", *link, scene);
}

}  // namespace LinkShare
