/*
 * Turns a parsed seed document into a Seed, checking each key it reads and stopping at the first
 * fault. Each reader takes a path such as "sites[1].groups[0]" and extends it by key or index, so
 * fail can name the exact spot. The failure travels as a SeedError up through the nested readers
 * until parseSeed turns it into an Expected failure. readSeed reads the parts in the order its
 * cross-checks need: cities before sites, companies before members, and the community screens
 * last, from the seed built so far.
 */
#include "Seed.h"

#include <set>

#include "CommunitySeed.h"
#include "Crypto.h"
#include "FileReader.h"

namespace gateway {

namespace {

using nlohmann::json;

// Thrown only inside this file and turned into an Expected failure by parseSeed.
struct SeedError {
    // The whole message, path then fault, as "sites[0].project_id: missing".
    std::string reason;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw SeedError{where + ": " + what};
}

// Any present value is returned, null included, and callers check its type; a non-object fails at
// where itself, a missing key at where.key.
const json& member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) fail(where, "not an object");
    auto it = object.find(key);
    if (it == object.end()) fail(where + "." + key, "missing");
    return *it;
}

std::string text(const json& object, const char* key, const std::string& where) {
    const json& value = member(object, key, where);
    if (!value.is_string()) fail(where + "." + key, "not a text");
    return value.get<std::string>();
}

// Absent and null both give an empty text, the same as an empty string in the file; a present
// value of any other type fails as not a text.
std::string optionalText(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key) || object.at(key).is_null()) return {};
    return text(object, key, where);
}

// Like optionalText, but returns nullopt for absent or null, so an empty text stays apart from no
// value.
std::optional<std::string> nullableText(const json& object, const char* key,
                                        const std::string& where) {
    if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
    return text(object, key, where);
}

const json& list(const json& object, const char* key, const std::string& where) {
    const json& value = member(object, key, where);
    if (!value.is_array()) fail(where + "." + key, "not a list");
    return value;
}

// Amounts are JSON texts such as "12.50", not numbers: a number fails as not a text, and a text
// money::parse rejects fails with the decimal-places message.
std::optional<Cents> nullableAmount(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
    auto amount = money::parse(text(object, key, where));
    if (!amount) fail(where + "." + key, "not an amount with at most two decimal places");
    return amount;
}

// A null amount counts as missing too, since nullableAmount folds null into absence.
Cents amount(const json& object, const char* key, const std::string& where) {
    auto value = nullableAmount(object, key, where);
    if (!value) fail(where + "." + key, "missing");
    return *value;
}

// The path names the bad index, as "banners[2]: not a text".
std::vector<std::string> texts(const json& values, const std::string& where) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i].is_string()) fail(where + "[" + std::to_string(i) + "]", "not a text");
        out.push_back(values[i].get<std::string>());
    }
    return out;
}

// Absent or null gives nullopt; a present empty list stays an empty list, not none.
std::optional<std::vector<std::string>> nullableTexts(const json& object, const char* key,
                                                      const std::string& where) {
    if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
    return texts(list(object, key, where), where + "." + key);
}

// Only JSON integers pass: 3.0 is parsed as a float and fails as not a whole number.
int integer(const json& object, const char* key, const std::string& where) {
    const json& value = member(object, key, where);
    if (!value.is_number_integer()) fail(where + "." + key, "not a whole number");
    return value.get<int>();
}

// "116.404000,39.915000" has its comma at index 10 and passes; "116.40,39.91" has it at index 6
// and fails. The size of at least 12 keeps index 10 in range and leaves at least one character
// after the comma.
void checkCoordinate(const std::string& coordinate, const std::string& where) {
    // The app splits after exactly ten characters; anything else lands its pin elsewhere.
    if (coordinate.size() < 12 || coordinate[10] != ',') {
        fail(where, "not \"lng,lat\" with a ten-character longitude");
    }
}

std::vector<ProductClass> classes(const json& values, const std::string& where) {
    std::vector<ProductClass> out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        out.push_back({text(values[i], "code", at), text(values[i], "name", at)});
    }
    return out;
}

// ids is shared by every site, so a product_id may appear only once in the whole seed. A present
// occupied must be true or false, null included; only an absent one leaves it false.
ProductGroup readGroup(const json& value, const std::string& where, std::set<std::string>& ids) {
    ProductGroup group;
    group.id = text(value, "group_id", where);
    group.productType = text(value, "product_type", where);
    group.productSubtype = text(value, "product_subtype", where);
    group.floorName = text(value, "floor_name", where);
    group.monthPrice = amount(value, "month_price", where);
    group.monthFinalPrice = nullableAmount(value, "month_final_price", where);
    group.dayPrice = nullableAmount(value, "day_price", where);
    group.dayFinalPrice = nullableAmount(value, "day_final_price", where);
    group.deposit = amount(value, "deposit", where);
    // An absent or null day_deposit means no deposit for leases by the day, not a missing key.
    group.dayDeposit = nullableAmount(value, "day_deposit", where).value_or(0);
    if (auto imgs = nullableTexts(value, "small_imgs", where)) group.smallImgs = *imgs;
    const json& products = list(value, "products", where);
    for (std::size_t i = 0; i < products.size(); ++i) {
        std::string at = where + ".products[" + std::to_string(i) + "]";
        Product product;
        product.id = text(products[i], "product_id", at);
        product.code = text(products[i], "product_code", at);
        if (products[i].contains("occupied")) {
            const json& occupied = products[i].at("occupied");
            if (!occupied.is_boolean()) fail(at + ".occupied", "not true or false");
            product.occupied = occupied.get<bool>();
        }
        if (!ids.insert(product.id).second) fail(at + ".product_id", "used twice");
        group.products.push_back(product);
    }
    return group;
}

// productIds passes straight through to readGroup, but the code set is local: two sites may share
// a product code, while one site may not, even across its groups.
Site readSite(const json& value, const std::string& where, std::set<std::string>& productIds) {
    Site site;
    site.id = text(value, "project_id", where);
    site.cityId = text(value, "city_id", where);
    site.name = text(value, "project_name", where);
    site.location = text(value, "project_location", where);
    site.content = text(value, "project_content", where);
    site.localCoordinate = text(value, "local_coordinate", where);
    checkCoordinate(site.localCoordinate, where + ".local_coordinate");
    site.imgPath = nullableText(value, "img_path", where);
    site.largeImgs = nullableTexts(value, "large_imgs", where);
    site.smallImgs = nullableTexts(value, "small_imgs", where);
    site.outdoorPm = optionalText(value, "outdoor_pm", where);
    site.indoorPm = optionalText(value, "indoor_pm", where);
    const json& groups = list(value, "groups", where);
    std::set<std::string> codes;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::string at = where + ".groups[" + std::to_string(i) + "]";
        site.groups.push_back(readGroup(groups[i], at, productIds));
        for (const Product& product : site.groups.back().products) {
            if (!codes.insert(product.code).second)
                fail(at, "product code " + product.code + " used twice");
        }
    }
    return site;
}

// user_id is read as a 64-bit integer, wider than integer() allows. The digest must pass
// crypto::looksLikeDigest; email, identity fields and company_id default to empty, balance to 0.
Member readMember(const json& value, const std::string& where) {
    Member m;
    const json& id = member(value, "user_id", where);
    if (!id.is_number_integer()) fail(where + ".user_id", "not a whole number");
    m.userId = id.get<std::int64_t>();
    m.account = text(value, "account", where);
    m.phone = text(value, "phone", where);
    m.passwordDigest = text(value, "password_digest", where);
    if (!crypto::looksLikeDigest(m.passwordDigest)) {
        fail(where + ".password_digest", "not a base64 SHA-1 digest (28 characters)");
    }
    m.userName = text(value, "user_name", where);
    m.email = optionalText(value, "email", where);
    m.identityCardType = optionalText(value, "identity_card_type", where);
    m.identityCardNumber = optionalText(value, "identity_card_number", where);
    m.companyId = optionalText(value, "company_id", where);
    m.personalImg = nullableText(value, "personal_img", where);
    m.balance = nullableAmount(value, "balance", where).value_or(0);
    return m;
}

// Top-level keys fail under the path "seed" ("seed.about_url: missing"), while items inside lists
// and tables use paths without it ("facilities[0].name").
Seed readSeed(const json& document) {
    Seed seed;
    const std::string root = "seed";
    seed.aboutUrl = text(document, "about_url", root);
    seed.banners = texts(list(document, "banners", root), "banners");
    const json& facilities = list(document, "facilities", root);
    for (std::size_t i = 0; i < facilities.size(); ++i) {
        std::string at = "facilities[" + std::to_string(i) + "]";
        seed.facilities.push_back(
            {text(facilities[i], "name", at), text(facilities[i], "img_path", at)});
    }
    const json& productClasses = member(document, "product_classes", root);
    seed.largeClasses =
        classes(list(productClasses, "large", "product_classes"), "product_classes.large");
    seed.smallClasses =
        classes(list(productClasses, "small", "product_classes"), "product_classes.small");

    // member returns a value of any type, so the object check is made here. Each key becomes a
    // table kind, and a kind with an empty list still gets an empty table.
    const json& tables = member(document, "code_tables", root);
    if (!tables.is_object()) fail("code_tables", "not an object");
    for (const auto& [kind, rows] : tables.items()) {
        std::string at = "code_tables." + kind;
        if (!rows.is_array()) fail(at, "not a list");
        std::vector<CodeRow>& table = seed.codeTables[kind];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string rowAt = at + "[" + std::to_string(i) + "]";
            table.push_back({text(rows[i], "dic_code", rowAt), text(rows[i], "dic_desc", rowAt)});
        }
    }
    const json& ranges = member(document, "booking_ranges", root);
    if (!ranges.is_object()) fail("booking_ranges", "not an object");
    // {"first_day_offset": 1, "days": 7} offers today+1 through today+7; zero days or a negative
    // offset fails.
    for (const auto& [kind, range] : ranges.items()) {
        std::string at = "booking_ranges." + kind;
        BookingRange r{integer(range, "first_day_offset", at), integer(range, "days", at)};
        if (r.days < 1 || r.firstDayOffset < 0) fail(at, "needs days >= 1 and an offset >= 0");
        seed.bookingRanges[kind] = r;
    }

    // Cities are read first so each site's city_id can be looked up in cityIds below.
    std::set<std::string> cityIds;
    const json& cities = list(document, "cities", root);
    for (std::size_t i = 0; i < cities.size(); ++i) {
        std::string at = "cities[" + std::to_string(i) + "]";
        City city{text(cities[i], "city_id", at), optionalText(cities[i], "city_code", at),
                  text(cities[i], "city_name", at)};
        if (!cityIds.insert(city.id).second) fail(at + ".city_id", "used twice");
        seed.cities.push_back(city);
    }
    std::set<std::string> siteIds;
    std::set<std::string> productIds;
    const json& sites = list(document, "sites", root);
    for (std::size_t i = 0; i < sites.size(); ++i) {
        std::string at = "sites[" + std::to_string(i) + "]";
        Site site = readSite(sites[i], at, productIds);
        if (!cityIds.count(site.cityId)) fail(at + ".city_id", "names no city");
        if (!siteIds.insert(site.id).second) fail(at + ".project_id", "used twice");
        seed.sites.push_back(std::move(site));
    }
    // Companies are read before members so a member's company_id can be looked up; an empty
    // company_id means no company and skips the lookup.
    std::set<std::string> companyIds;
    const json& companies = list(document, "companies", root);
    for (std::size_t i = 0; i < companies.size(); ++i) {
        std::string at = "companies[" + std::to_string(i) + "]";
        Company company{text(companies[i], "company_id", at),
                        text(companies[i], "company_name", at),
                        nullableAmount(companies[i], "balance", at).value_or(0)};
        companyIds.insert(company.id);
        seed.companies.push_back(company);
    }
    // user_id and phone must each be unique across all members.
    std::set<std::int64_t> userIds;
    std::set<std::string> phones;
    const json& members = list(document, "members", root);
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::string at = "members[" + std::to_string(i) + "]";
        Member m = readMember(members[i], at);
        if (!m.companyId.empty() && !companyIds.count(m.companyId))
            fail(at + ".company_id", "names no company");
        if (!userIds.insert(m.userId).second) fail(at + ".user_id", "used twice");
        if (!phones.insert(m.phone).second) fail(at + ".phone", "used twice");
        seed.members.push_back(std::move(m));
    }
    // Runs last because it is handed the seed built so far; its error is thrown as a SeedError so
    // parseSeed reports it like the others.
    auto community = parseCommunity(document, seed);
    if (!community) throw SeedError{community.error()};
    seed.community = std::move(community).value();
    return seed;
}

}  // namespace

// Catches only SeedError; the partly built Seed is dropped and only the reason returned.
Expected<Seed> parseSeed(const nlohmann::json& document) {
    try {
        return readSeed(document);
    } catch (const SeedError& error) {
        return Expected<Seed>::failure(error.reason);
    }
}

// A file over kMaxSeedBytes is refused by readWholeFile and its error passed on as given. The
// parse throws nothing and yields a discarded value on bad JSON. Check failures get the file path
// in front.
Expected<Seed> loadSeed(const std::filesystem::path& file) {
    auto content = readWholeFile(file, kMaxSeedBytes);
    if (!content) return Expected<Seed>::failure(content.error());
    json document = json::parse(content.value(), nullptr, false);
    if (document.is_discarded()) return Expected<Seed>::failure(file.string() + ": not valid JSON");
    auto seed = parseSeed(document);
    if (!seed) return Expected<Seed>::failure(file.string() + ": " + seed.error());
    return seed;
}

}  // namespace gateway
