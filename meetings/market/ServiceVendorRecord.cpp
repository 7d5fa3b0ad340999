/*
 * Reads the fields of a vendor record that the marketplace rows and the vendor detail show: the
 * badge layout from the two flags, the logo address, and the vendor's own web link along with its
 * row text. Each reader goes through Json::text, so a field it cannot read as text counts as
 * absent and gets the fallback.
 */
#include "meetings/market/ServiceVendorRecord.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"

using foundation::Json;

namespace ServiceVendorRecord {

namespace {

std::optional<std::string> flag(const nlohmann::json& vendor, const char* key) {
    return Json::text(vendor, key);
}

}  // namespace

Badges badges(const nlohmann::json& vendor) {
    auto payment = flag(vendor, "payment_flag");
    auto member = flag(vendor, "member_flag");
    // Comparing an optional with a text is true only when the optional holds that text. A missing
    // or unreadable flag therefore matches none of the three pairs and falls through to Both; for
    // example, payment "Y" with no member flag gives Both.
    if (payment == "N" && member == "N") return Badges::None;
    if (payment == "Y" && member == "N") return Badges::WalletOnly;
    if (payment == "N" && member == "Y") return Badges::VipOnly;
    return Badges::Both;
}

bool showsWallet(const nlohmann::json& vendor) {
    return flag(vendor, "payment_flag") == "Y";
}

bool showsVip(const nlohmann::json& vendor) {
    return flag(vendor, "member_flag") == "Y";
}

std::optional<std::string> logoUrl(const nlohmann::json& vendor) {
    auto path = Json::text(vendor, "vendor_img_path");
    // An empty path is treated like a missing one, so no bare host address is built.
    if (!path || path->empty()) return std::nullopt;
    return ServerPath::urlForPath(*path);
}

std::optional<std::string> link(const nlohmann::json& vendor) {
    return Json::text(vendor, "navigation_member_link_outside");
}

std::string linkRowText(const nlohmann::json& vendor) {
    auto address = link(vendor);
    return address ? "网址:" + *address : "暂无详细网址";
}

}  // namespace ServiceVendorRecord
