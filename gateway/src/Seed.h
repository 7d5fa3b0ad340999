#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Community.h"
#include "Expected.h"
#include "Money.h"

namespace gateway {

// The demo world as the seed file describes it. Everything here is read once at start; what
// members change lives in World.

struct City {
    std::string id;
    std::string code;
    std::string name;
};

struct Product {
    std::string id;         // "product_id", sent back as "workbench_id"
    std::string code;       // "product_code", handed out in "product_codes"
    bool occupied = false;  // leased for good; never free
};

// Like workplaces of one site and floor, priced alike.
struct ProductGroup {
    std::string id;
    std::string productType;     // a large class code: "OPEN_STATION", "ROOM"
    std::string productSubtype;  // persons per workplace, as text
    std::string floorName;
    Cents monthPrice = 0;
    std::optional<Cents> monthFinalPrice;  // none: no discount ("final_price" null)
    std::optional<Cents> dayPrice;         // none: not let by the day
    std::optional<Cents> dayFinalPrice;
    Cents deposit = 0;     // per workplace, monthly leases
    Cents dayDeposit = 0;  // per workplace, leases by the day
    std::vector<std::string> smallImgs;
    std::vector<Product> products;
};

struct Site {
    std::string id;
    std::string cityId;
    std::string name;
    std::string location;
    std::string content;
    std::string localCoordinate;  // BD-09 "lng,lat" with a ten-character longitude
    std::optional<std::string> imgPath;
    std::optional<std::vector<std::string>> largeImgs;  // none: the site has no pictures
    std::optional<std::vector<std::string>> smallImgs;
    std::string outdoorPm;
    std::string indoorPm;
    std::vector<ProductGroup> groups;
};

struct Company {
    std::string id;
    std::string name;
    Cents balance = 0;
};

struct Member {
    std::int64_t userId = 0;
    std::string account;
    std::string phone;
    std::string passwordDigest;  // base64 SHA-1, never the password
    std::string userName;
    std::string email;
    std::string identityCardType;
    std::string identityCardNumber;
    std::string companyId;  // empty: no company
    std::optional<std::string> personalImg;
    Cents balance = 0;
};

struct CodeRow {
    std::string code;
    std::string desc;
};

struct ProductClass {
    std::string code;
    std::string name;
};

struct Facility {
    std::string name;
    std::string imgPath;
};

// Bookable days: from today + firstDayOffset, for days days.
struct BookingRange {
    int firstDayOffset = 0;
    int days = 1;
};

struct Seed {
    std::string aboutUrl;
    std::vector<std::string> banners;
    std::vector<Facility> facilities;
    std::vector<ProductClass> largeClasses;
    std::vector<ProductClass> smallClasses;
    std::map<std::string, std::vector<CodeRow>> codeTables;  // by "dic_kind"
    std::map<std::string, BookingRange> bookingRanges;       // by "booktime_type"
    std::vector<City> cities;
    std::vector<Site> sites;
    std::vector<Company> companies;
    std::vector<Member> members;
    Community community;  // the member centre and community screens
};

// Reads and checks a seed; the error names the key that is wrong ("sites[1].groups[0].deposit:
// not an amount with at most two decimal places").
Expected<Seed> parseSeed(const nlohmann::json& document);
// The shipped seed is some 50 KB; a file larger than this is refused unread.
constexpr std::size_t kMaxSeedBytes = 16u << 20;
Expected<Seed> loadSeed(const std::filesystem::path& file);

}  // namespace gateway
