/*
 * Implements the two open vendor services: a filtered vendor list and one vendor's detail. Both
 * build their rows with vendorRecord from the commerce seed. The list first checks its catalogue
 * and filter codes against the world's code tables and its city against the world's cities. It
 * then scans the vendors in seed order.
 */
#include "VendorServices.h"

#include <algorithm>

#include "FieldReader.h"

namespace gateway {

namespace {

using nlohmann::json;

// The code that means no restriction.
constexpr const char* kAll = "all";

json nullable(const std::optional<std::string>& value) {
    return value ? json(*value) : json(nullptr);
}

// Flags go out as "Y" or "N" text, and absent optional texts as null.
json vendorRecord(const Vendor& vendor) {
    return {{"navigation_id", vendor.id},
            {"navigation_name", nullable(vendor.name)},
            {"vendor_img_path", nullable(vendor.imgPath)},
            {"services_catalog", vendor.catalog},
            {"bussiness_content", nullable(vendor.business)},
            {"navigation_member_services_summary", nullable(vendor.summary)},
            {"navigation_member_services_content", nullable(vendor.content)},
            {"navigation_member_link_outside", nullable(vendor.link)},
            {"payment_flag", vendor.paymentFlag ? "Y" : "N"},
            {"member_flag", vendor.memberFlag ? "Y" : "N"}};
}

bool inTable(const World& world, const char* kind, const std::string& code) {
    const auto* table = world.codeTable(kind);
    // A missing table counts as not containing the code.
    return table != nullptr && std::any_of(table->begin(), table->end(),
                                           [&](const CodeRow& row) { return row.code == code; });
}

// A filter code of SERVICES_CHOOSE and what it asks of a vendor.
bool passesFilter(const Vendor& vendor, const std::string& filter) {
    if (filter == "DISCOUNT") return vendor.memberFlag;
    if (filter == "ONLINE_PAY") return vendor.paymentFlag;
    // Any other SERVICES_CHOOSE code, even one listed in the table, lets no vendor through.
    return false;
}

// Each key is optional; absent or "all" restricts nothing.
Reply vendors(ServiceContext& context) {
    FieldReader fields(context.body);
    // A key that is present must read as an id, and one that is absent defaults to kAll. So
    // fields.ok() fails only on keys that are present but bad.
    auto catalog = fields.present("services_catalog") ? fields.id("services_catalog")
                                                      : std::optional<std::string>(kAll);
    auto cityId =
        fields.present("city_id") ? fields.id("city_id") : std::optional<std::string>(kAll);
    auto filter = fields.present("services_filter") ? fields.id("services_filter")
                                                    : std::optional<std::string>(kAll);
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const World& world = context.world;
    // Unknown catalogue or filter codes answer BadField, while an unknown city answers
    // UnknownRecord.
    if (*catalog != kAll && !inTable(world, "SERVICES_CATALOG", *catalog)) {
        return Reply::failure(ErrorCode::BadField);
    }
    if (*filter != kAll && !inTable(world, "SERVICES_CHOOSE", *filter)) {
        return Reply::failure(ErrorCode::BadField);
    }
    if (*cityId != kAll && world.city(*cityId) == nullptr) {
        return Reply::failure(ErrorCode::UnknownRecord);
    }
    json rows = json::array();
    for (const Vendor& vendor : world.commerce().seed().vendors) {
        if (*catalog != kAll && vendor.catalog != *catalog) continue;
        if (*filter != kAll && !passesFilter(vendor, *filter)) continue;
        // A vendor without a city list is shown for every city; one with a list is shown only for
        // the cities on it.
        if (*cityId != kAll && vendor.cityIds &&
            std::find(vendor.cityIds->begin(), vendor.cityIds->end(), *cityId) ==
                vendor.cityIds->end()) {
            continue;
        }
        rows.push_back(vendorRecord(vendor));
    }
    return Reply::success(rows);
}

Reply vendorDetail(ServiceContext& context) {
    FieldReader fields(context.body);
    auto id = fields.id("navigation_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    // The id is looked up in the commerce data, not in the world's sites or cities.
    const Vendor* vendor = context.world.commerce().vendor(*id);
    if (vendor == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    return Reply::success(vendorRecord(*vendor));
}

}  // namespace

void VendorServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_SERVICE_VENDOR", Access::Open, vendors);
    registry.add("QN_APP_SERVICE_VENDOR_DETAIL", Access::Open, vendorDetail);
}

}  // namespace gateway
