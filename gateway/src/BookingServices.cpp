/*
 * Gateway services for booking workplaces and site visits, registered by install; only the price
 * of a choice needs a signed-in member. Handlers read the request with a FieldReader and answer
 * BadField for a missing or malformed field and UnknownRecord for an id that names nothing.
 * Otherwise they build JSON from the seed data and sites in context.world. Stay dates and the
 * by-day flag go through readStay, which also asks Pricing::lease whether the stay is valid, so
 * workplaceGroups and priceOfChoice price only leases that Pricing accepts. A workplace counts as
 * free when it is not occupied and commerce has nothing booked for it in the dates.
 */
#include "BookingServices.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "AuthServices.h"
#include "FieldReader.h"
#include "Reply.h"
#include "SafeJson.h"
#include "SiteServices.h"

namespace gateway {

namespace {

using nlohmann::json;

// Formats an amount with money::format, or gives JSON null when there is none.
json amountOrNull(const std::optional<Cents>& amount) {
    return amount ? json(money::format(*amount)) : json(nullptr);
}

Reply bookableDates(ServiceContext& context) {
    FieldReader fields(context.body);
    auto kind = fields.filledText("booktime_type");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const auto& ranges = context.world.seed().bookingRanges;
    auto range = ranges.find(*kind);
    if (range == ranges.end()) return Reply::failure(ErrorCode::BadField);
    // The range starts firstDayOffset days after today and, with days - 1 added, ends on its last
    // day inclusive; offset 1 and days 30 give tomorrow through today + 30.
    CivilDate first = context.today().plusDays(range->second.firstDayOffset);
    CivilDate last = first.plusDays(range->second.days - 1);
    return Reply::success({{"start_date", first.format()}, {"end_date", last.format()}});
}

Reply classList(const std::vector<ProductClass>& classes) {
    json rows = json::array();
    // Each class becomes {code, name}, in the seed's order.
    for (const ProductClass& c : classes) rows.push_back({{"code", c.code}, {"name", c.name}});
    return Reply::success(rows);
}

Reply largeClasses(ServiceContext& context) {
    return classList(context.world.seed().largeClasses);
}
Reply smallClasses(ServiceContext& context) {
    return classList(context.world.seed().smallClasses);
}

struct StayRequest {
    CivilDate checkin;
    CivilDate checkout;
    // True for a stay priced by the day, false for one priced by the month.
    bool byDay = false;
};

// The dates and "temp" that several services share; none when one is missing or malformed.
std::optional<StayRequest> readStay(FieldReader& fields) {
    auto checkin = fields.date("checkin_date");
    auto checkout = fields.date("checkout_date");
    auto temp = fields.flag("temp");
    if (!fields.ok()) return std::nullopt;
    // A stay that Pricing::lease refuses is treated like a malformed field.
    if (!Pricing::lease(*checkin, *checkout, *temp)) return std::nullopt;
    return StayRequest{*checkin, *checkout, *temp};
}

Reply workplaceGroups(ServiceContext& context) {
    FieldReader fields(context.body);
    auto siteId = fields.id("project_id");
    auto stay = readStay(fields);
    // A malformed project_id also fails the fields.ok() inside readStay, since both are read from
    // the same reader.
    if (!siteId || !stay) return Reply::failure(ErrorCode::BadField);
    const Site* site = context.world.site(*siteId);
    if (site == nullptr) return Reply::failure(ErrorCode::UnknownRecord);

    json rows = json::array();
    for (const ProductGroup& group : site->groups) {
        auto unit = Pricing::unitPrice(group, stay->byDay);
        // A group with no price for this kind of stay is left out of the list.
        if (!unit) continue;
        std::string codes;
        int free = 0;
        for (const Product& product : group.products) {
            // A product is free only if it is not occupied and commerce has nothing booked for it
            // between the dates.
            if (product.occupied || context.world.commerce().workplaceTaken(
                                        product.id, stay->checkin, stay->checkout)) {
                continue;
            }
            // The post-increment adds a comma before every code but the first, so free codes A1
            // and A2 give "A1,A2" and remained_num 2.
            if (free++ > 0) codes += ",";
            codes += product.code;
        }
        rows.push_back({{"group_id", group.id},
                        {"project_id", site->id},
                        {"product_type", group.productType},
                        {"product_subtype", group.productSubtype},
                        {"floor_name", group.floorName},
                        {"price", money::format(unit->price)},
                        {"final_price", amountOrNull(unit->finalPrice)},
                        {"price_type", unit->priceType},
                        {"deposit", money::format(unit->deposit)},
                        {"remained_num", free},
                        {"product_codes", codes}});
    }
    return Reply::success(rows);
}

struct WantedProduct {
    std::string siteId;
    std::string code;
};

// "product_info" comes as a list of {"project_id", "product_code"}, as a list holding a scanned
// code {"pid", "did", "opr"}, or as the JSON text of such a list.
std::optional<std::vector<WantedProduct>> readProductInfo(const json& body) {
    // A missing field, a text that is not JSON, anything but a list, or any entry that is not an
    // object or lacks either id fails the whole list.
    auto it = body.find("product_info");
    if (it == body.end()) return std::nullopt;
    json list = *it;
    if (list.is_string()) {
        const std::string& text = list.get_ref<const std::string&>();
        list = parseJsonSafely(text);
        if (list.is_discarded()) return std::nullopt;
    }
    if (!list.is_array()) return std::nullopt;
    std::vector<WantedProduct> wanted;
    for (const json& entry : list) {
        if (!entry.is_object()) return std::nullopt;
        FieldReader fields(entry);
        // Each id comes from project_id or product_code when that field is present, and from pid
        // or did otherwise.
        auto site = fields.present("project_id") ? fields.id("project_id") : fields.id("pid");
        auto code = fields.present("product_code") ? fields.id("product_code") : fields.id("did");
        if (!fields.ok()) return std::nullopt;
        wanted.push_back({*site, *code});
    }
    return wanted;
}

Reply productDetails(ServiceContext& context) {
    auto wanted = readProductInfo(context.body);
    FieldReader fields(context.body);
    // The dates only describe the stay; an on-site query sends fixed or today's dates.
    if (fields.present("checkin_date")) fields.date("checkin_date");
    if (fields.present("checkout_date")) fields.date("checkout_date");
    // Without "temp", the rows are priced by the month.
    bool byDay = fields.present("temp") ? fields.flag("temp").value_or(false) : false;
    if (!wanted || !fields.ok()) return Reply::failure(ErrorCode::BadField);

    json sites = json::array();
    std::vector<std::string> order;
    // The map groups products by site, while order keeps the sites in the order they first appear,
    // which the sorted map would lose.
    std::map<std::string, json> productsOfSite;
    for (const WantedProduct& w : *wanted) {
        auto ref = context.world.productByCode(w.siteId, w.code);
        // One unknown product fails the whole request.
        if (!ref) return Reply::failure(ErrorCode::UnknownRecord);
        if (!productsOfSite.count(ref->site->id)) {
            order.push_back(ref->site->id);
            productsOfSite[ref->site->id] = json::array();
        }
        productsOfSite[ref->site->id].push_back(
            BookingServices::productRow(context.world, *ref, byDay));
    }
    for (const std::string& siteId : order) {
        const Site* site = context.world.site(siteId);
        const City* city = context.world.city(site->cityId);
        sites.push_back({{"project_id", site->id},
                         {"project_name", site->name},
                         {"city_id", city->id},
                         {"city_name", city->name},
                         {"product_list", productsOfSite[siteId]}});
    }
    return Reply::success(sites);
}

Reply priceOfChoice(ServiceContext& context) {
    FieldReader fields(context.body);
    auto ids = fields.filledText("workbench_id");
    auto stay = readStay(fields);
    if (!ids || !stay) return Reply::failure(ErrorCode::BadField);

    std::vector<std::string> productIds;
    std::size_t start = 0;
    // Splits on commas, and the <= bound also reads the piece after the last comma: "p1, p2" gives
    // p1 and p2 after trimming, while "p1," or "p1,,p2" yields an empty piece and BadField.
    while (start <= ids->size()) {
        std::size_t comma = ids->find(',', start);
        if (comma == std::string::npos) comma = ids->size();
        std::string id = trimmed(std::string_view(*ids).substr(start, comma - start));
        if (id.empty()) return Reply::failure(ErrorCode::BadField);
        productIds.push_back(id);
        start = comma + 1;
    }
    std::set<std::string> distinct(productIds.begin(), productIds.end());
    // A product named twice is refused rather than priced twice.
    if (distinct.size() != productIds.size()) return Reply::failure(ErrorCode::BadField);

    // The lease exists, because readStay already had Pricing::lease accept these same dates and
    // flag.
    Lease lease = *Pricing::lease(stay->checkin, stay->checkout, stay->byDay);
    Cents rent = 0;
    Cents deposits = 0;
    for (const std::string& id : productIds) {
        auto ref = context.world.productById(id);
        if (!ref) return Reply::failure(ErrorCode::UnknownRecord);
        if (ref->product->occupied ||
            context.world.commerce().workplaceTaken(id, stay->checkin, stay->checkout)) {
            return Reply::failure(ErrorCode::NoFreePlace);
        }
        auto unit = Pricing::unitPrice(*ref->group, stay->byDay);
        if (!unit) return Reply::failure(ErrorCode::BadField);
        // Rent is the unit's effective price times the lease count, while each product's deposit
        // is added once. For example, an effective 1000 and a deposit of 500 over 3 months give
        // rent 3000, deposit 500 and total 3500, all in Cents.
        rent += unit->effective() * lease.count;
        deposits += unit->deposit;
    }
    return Reply::success({{"total_price", money::format(rent + deposits)},
                           {"standard_amount", money::format(rent)},
                           {"deposit_amount", money::format(deposits)},
                           {"lease_count", lease.count},
                           {"lease_unit", lease.byDay ? "DAY" : "MONTH"}});
}

// Reads "HH:MM" as minutes since midnight, e.g. "14:30" gives 14 * 60 + 30 = 870; any other shape
// gives -1.
int minuteOfDay(const std::string& time) {
    if (time.size() != 5 || time[2] != ':') return -1;
    for (int i : {0, 1, 3, 4}) {
        if (time[i] < '0' || time[i] > '9') return -1;
    }
    return ((time[0] - '0') * 10 + (time[1] - '0')) * 60 + (time[3] - '0') * 10 + (time[4] - '0');
}

Reply bookVisit(ServiceContext& context) {
    FieldReader fields(context.body);
    auto name = fields.filledText("visitor_name");
    auto phone = fields.filledText("visitor_telephone");
    auto email = fields.filledText("visitor_email");
    auto siteId = fields.id("visit_project_id");
    auto date = fields.date("visit_date");
    auto time = fields.filledText("visit_time");
    // fields.ok() is tested first, so the dereferences only see values that were read. Names over
    // 96 bytes and emails over 128 bytes are refused.
    if (!fields.ok() || name->size() > 96 || email->size() > 128)
        return Reply::failure(ErrorCode::BadField);
    // The pattern is static, so it is compiled once and shared by every call.
    static const std::regex emailPattern(R"(^[a-zA-Z0-9_\-]+@[a-zA-Z0-9_\-]+\.[a-zA-Z0-9_\-.]+$)");
    if (!AuthServices::isPhoneNumber(*phone) || !std::regex_match(*email, emailPattern)) {
        return Reply::failure(ErrorCode::BadField);
    }
    if (context.world.site(*siteId) == nullptr) return Reply::failure(ErrorCode::UnknownRecord);

    // A visit starts at one of the offered times, today or later, and not in the past.
    const auto* times = context.world.codeTable("BESPEAK_TIME");
    // The time must equal a code of the BESPEAK_TIME table; without that table, no time is
    // offered.
    bool offered =
        times != nullptr && std::any_of(times->begin(), times->end(),
                                        [&](const CodeRow& row) { return row.code == *time; });
    CivilDate today = context.today();
    if (!offered || *date < today) return Reply::failure(ErrorCode::BadField);
    // On today's date, a time before the current local minute is refused; the current minute
    // itself is accepted.
    if (*date == today && minuteOfDay(*time) < localMinuteOfDay(context.now)) {
        return Reply::failure(ErrorCode::BadField);
    }
    context.world.addVisit({*name, *phone, *email, *siteId, date->format(), *time});
    return Reply::success("预约成功，我们将尽快与您联系");
}

}  // namespace

json BookingServices::productRow(const World& world, const ProductRef& ref, bool byDay) {
    // A product not let by the day still shows its monthly terms.
    auto unit = Pricing::unitPrice(*ref.group, byDay);
    // Falls back to the monthly price, since the row below dereferences unit.
    if (!unit) unit = Pricing::unitPrice(*ref.group, false);
    std::optional<std::vector<std::string>> pictures;
    // An empty picture list is passed on as none.
    if (!ref.group->smallImgs.empty()) pictures = ref.group->smallImgs;
    return {{"project_id", ref.site->id},
            {"project_name", ref.site->name},
            {"product_id", ref.product->id},
            {"product_code", ref.product->code},
            {"product_name", world.className(ref.group->productType) + " " + ref.product->code},
            {"product_type", ref.group->productType},
            {"product_subtype", ref.group->productSubtype},
            {"floor_name", ref.group->floorName},
            {"price", money::format(unit->price)},
            {"final_price", amountOrNull(unit->finalPrice)},
            {"price_type", unit->priceType},
            {"deposit", money::format(unit->deposit)},
            {"status", ref.product->occupied ? "OCCUPIED" : "FREE"},
            {"workbench_small_paths", SiteServices::pictureList(pictures)}};
}

void BookingServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_BOOKTIME_SCOPE", Access::Open, bookableDates);
    registry.add("QN_APP_PRODUCT_LARGE_CLASS", Access::Open, largeClasses);
    registry.add("QN_APP_PRODUCT_SMALL_CLASS", Access::Open, smallClasses);
    registry.add("QN_APP_ORDER_GROUP_QRY", Access::Open, workplaceGroups);
    registry.add("QN_APP_PRODUCT_INFO_QRY", Access::Open, productDetails);
    registry.add("QN_APP_GWL_PRICE_QRY", Access::Member, priceOfChoice);
    registry.add("QN_APP_PROJECT_VISIT", Access::Open, bookVisit);
}

}  // namespace gateway
