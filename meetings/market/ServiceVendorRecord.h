#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reading a service vendor record as the marketplace's rows and the vendor detail show it. The
// record is kept exactly as the gateway sent it; any value may be null, missing or of another
// kind, and these readers answer the shown fallback for all of those.
namespace ServiceVendorRecord {

// Which badges a vendor shows, from the pair ("payment_flag", "member_flag"). Only the plain
// pairs "N"/"N", "Y"/"N" and "N"/"Y" narrow the layout; every other pair is laid out as if both
// badges showed (that is the layout the rows are built with).
enum class Badges { None, WalletOnly, VipOnly, Both };
Badges badges(const nlohmann::json& vendor);
// "Y" exactly shows the badge.
bool showsWallet(const nlohmann::json& vendor);
bool showsVip(const nlohmann::json& vendor);

// The logo's address: the gateway host followed by "vendor_img_path"; none without a path.
std::optional<std::string> logoUrl(const nlohmann::json& vendor);
// The vendor's own web address as given ("navigation_member_link_outside"); none when it is not
// a text.
std::optional<std::string> link(const nlohmann::json& vendor);
// The web row's text: "网址:<link>", or "暂无详细网址" without a link.
std::string linkRowText(const nlohmann::json& vendor);

}  // namespace ServiceVendorRecord
