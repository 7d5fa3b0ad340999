/*
 * Implements the read-only site services. Each handler reads the world's seed data, and the
 * request fields through FieldReader where it takes any, then builds JSON for Reply::success.
 * install registers all of them as Access::Open. Handlers that take a field answer BadField when
 * the field cannot be read, and UnknownRecord when the id names nothing. Prices go out as text
 * through money::format. pictureList and headlinePrice are public helpers of the class.
 */
#include "SiteServices.h"

#include <algorithm>

#include "FieldReader.h"
#include "Money.h"

namespace gateway {

namespace {

using nlohmann::json;

// Turns an absent value into JSON null rather than leaving the key out.
json nullable(const std::optional<std::string>& value) {
    return value ? json(*value) : json(nullptr);
}

Reply banners(ServiceContext& context) {
    json rows = json::array();
    for (const std::string& path : context.world.seed().banners)
        rows.push_back({{"img_path", path}});
    return Reply::success(rows);
}

Reply projectList(ServiceContext& context) {
    json rows = json::array();
    for (const Site& site : context.world.seed().sites) {
        // city->name is read without a null check, so every site's cityId must name a city in the
        // world.
        const City* city = context.world.city(site.cityId);
        rows.push_back({{"city_id", site.cityId},
                        {"city_name", city->name},
                        {"project_id", site.id},
                        {"project_name", site.name},
                        {"project_location", site.location},
                        {"project_large_imgs", SiteServices::pictureList(site.largeImgs)}});
    }
    return Reply::success(rows);
}

Reply cities(ServiceContext& context) {
    json rows = json::array();
    for (const City& city : context.world.seed().cities) {
        rows.push_back({{"city_id", city.id}, {"city_code", city.code}, {"city_name", city.name}});
    }
    return Reply::success(rows);
}

Reply sitesOfCity(ServiceContext& context) {
    FieldReader fields(context.body);
    auto cityId = fields.id("city_id");
    // The result of fields.ok() decides whether cityId may be dereferenced: it is only used after
    // the field was read successfully.
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const City* city = context.world.city(*cityId);
    if (city == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    json rows = json::array();
    for (const Site& site : context.world.seed().sites) {
        // Sites keep their seed order, and only those of the asked city are listed.
        if (site.cityId != city->id) continue;
        rows.push_back({{"project_id", site.id},
                        {"project_name", site.name},
                        {"project_location", site.location},
                        {"city_id", city->id},
                        {"city_name", city->name},
                        {"img_path", nullable(site.imgPath)},
                        {"price", money::format(SiteServices::headlinePrice(site))},
                        {"price_type", "MONTH"},
                        {"outdoor_pm", site.outdoorPm},
                        {"indoor_pm", site.indoorPm},
                        {"local_coordinate", site.localCoordinate}});
    }
    return Reply::success(rows);
}

Reply siteDescription(ServiceContext& context) {
    FieldReader fields(context.body);
    auto siteId = fields.id("project_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const Site* site = context.world.site(*siteId);
    if (site == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    // As in projectList, the site's city must exist, because city is dereferenced without a check.
    const City* city = context.world.city(site->cityId);
    return Reply::success({{"project_id", site->id},
                           {"project_name", site->name},
                           {"project_location", site->location},
                           {"project_content", site->content},
                           {"local_coordinate", site->localCoordinate},
                           {"img_path", nullable(site->imgPath)},
                           {"project_small_imgs", SiteServices::pictureList(site->smallImgs)},
                           {"project_large_imgs", SiteServices::pictureList(site->largeImgs)},
                           {"city_id", city->id},
                           {"city_name", city->name},
                           {"outdoor_pm", site->outdoorPm},
                           {"indoor_pm", site->indoorPm}});
}

// One row per floor: the desk entry first, the private-office entry second, each with the
// weekly price of its workplaces (the monthly price spread over 52/12 weeks).
Reply weeklyPrices(ServiceContext& context) {
    FieldReader fields(context.body);
    auto siteId = fields.id("project_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const Site* site = context.world.site(*siteId);
    if (site == nullptr) return Reply::failure(ErrorCode::UnknownRecord);

    // Floors are collected in the order their groups first appear, without duplicates, using a
    // linear search.
    std::vector<std::string> floors;
    for (const ProductGroup& group : site->groups) {
        if (std::find(floors.begin(), floors.end(), group.floorName) == floors.end()) {
            floors.push_back(group.floorName);
        }
    }
    json rows = json::array();
    for (const std::string& floor : floors) {
        json types = json::array();
        // Every floor gets both type entries in this order, even when a type has no groups on that
        // floor.
        for (const char* type : {"OPEN_STATION", "ROOM"}) {
            json products = json::array();
            for (const ProductGroup& group : site->groups) {
                if (group.floorName != floor || group.productType != type) continue;
                // A group's final price is used when set, otherwise its list price. Every product
                // of the group gets a row at that price.
                Cents monthly = group.monthFinalPrice.value_or(group.monthPrice);
                for (const Product& product : group.products) {
                    products.push_back({{"product_code", product.code},
                                        {"product_subtype", group.productSubtype},
                                        {"price", money::format(money::scale(monthly, 12, 52))},
                                        {"price_type", "WEEK"}});
                }
            }
            types.push_back({{"product_type", type},
                             {"product_type_name", context.world.className(type)},
                             {"product_list", products.empty() ? json(nullptr) : products}});
        }
        rows.push_back({{"floor_name", floor}, {"product_type_list", types}});
    }
    return Reply::success(rows);
}

Reply facilities(ServiceContext& context) {
    json rows = json::array();
    for (const Facility& facility : context.world.seed().facilities) {
        rows.push_back(
            {{"service_facility_name", facility.name}, {"service_img_path", facility.imgPath}});
    }
    return Reply::success(rows);
}

Reply codeTable(ServiceContext& context) {
    FieldReader fields(context.body);
    auto kind = fields.filledText("dic_kind");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    // An unknown dic_kind answers UnknownRecord; each row repeats the kind that was asked for.
    const auto* table = context.world.codeTable(*kind);
    if (table == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    json rows = json::array();
    for (const CodeRow& row : *table) {
        rows.push_back({{"dic_kind", *kind}, {"dic_code", row.code}, {"dic_desc", row.desc}});
    }
    return Reply::success(rows);
}

}  // namespace

json SiteServices::pictureList(const std::optional<std::vector<std::string>>& paths) {
    // No list gives null, while an empty list gives [], so a reader can tell "none given" from
    // "zero pictures".
    if (!paths) return nullptr;
    json rows = json::array();
    for (const std::string& path : *paths) rows.push_back({{"img_path", path}});
    return rows;
}

// Takes each group's final price if set, otherwise its list price, and keeps the smallest. For
// example, a group at 3000 and a group with final 2500 over list 4000 give 2500.
Cents SiteServices::headlinePrice(const Site& site) {
    std::optional<Cents> lowest;
    for (const ProductGroup& group : site.groups) {
        Cents price = group.monthFinalPrice.value_or(group.monthPrice);
        if (!lowest || price < *lowest) lowest = price;
    }
    return lowest.value_or(0);
}

// Every site service is open to anyone. Adding a code that is already registered replaces its
// entry.
void SiteServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_TOP_IMG", Access::Open, banners);
    registry.add("QN_APP_PROJECT_LIST", Access::Open, projectList);
    registry.add("QN_APP_SITE_SERVICE", Access::Open, cities);
    registry.add("QN_APP_WHERE_WORK_LIST", Access::Open, sitesOfCity);
    registry.add("QN_APP_WHERE_TOGO", Access::Open, siteDescription);
    registry.add("QN_APP_PRICE_TYPE", Access::Open, weeklyPrices);
    registry.add("QN_APP_5T_FACILITIES", Access::Open, facilities);
    registry.add("QN_APP_SET_VALUE", Access::Open, codeTable);
}

}  // namespace gateway
