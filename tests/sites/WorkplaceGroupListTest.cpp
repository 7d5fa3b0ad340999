/*
 * Tests the static helpers behind the workplace-group list. They read each group's comma-separated
 * workplace codes and its free count, and keep the groups that fit the booked class. They also
 * build a row's text from the shared class and price-type dictionaries, and turn the counts chosen
 * per row into the product-info request. Every helper takes gateway rows as JSON, so each test
 * builds rows with group and changes only the fields under test.
 */
#include "CoreFixture.h"
#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/cache/StationProductType.h"
#include "sites/WorkplaceGroupList.h"

using nlohmann::json;

namespace {

// Subtype "4" gives every row's type text its "4 人" lead. final_price defaults to null, so only
// the list price is shown.
json group(const char* type, json remained, json codes, json price = "2000",
           json finalPrice = nullptr) {
    return {{"product_type", type},      {"product_subtype", "4"}, {"price", price},
            {"final_price", finalPrice}, {"price_type", "MONTH"},  {"remained_num", remained},
            {"product_codes", codes}};
}

// The search whose dates, temp flag and project id the product-info request copies.
const json kSearch = {{"project_id", "P1101"},
                      {"checkin_date", "2026-03-11"},
                      {"checkout_date", "2026-04-10"},
                      {"temp", "N"}};

class WorkplaceGroupListTest : public CoreFixture {};

}  // namespace

// The bound is the smaller of the free count and the number of non-blank codes. For example, 5
// free with three codes gives 3, and "A1,,A3," gives two codes and a bound of 2.
TEST_F(WorkplaceGroupListTest, CodesSkipBlanksAndBoundTheCount) {
    struct Case {
        json remained;
        json codes;
        std::vector<std::string> expectedCodes;
        int64_t bound;
    };
    // A free count sent as text is read as a number. A negative or null count bounds to 0 whatever
    // the codes.
    const Case cases[] = {
        {3, "A1,A2,A3", {"A1", "A2", "A3"}, 3},
        {5, "A1,A2,A3", {"A1", "A2", "A3"}, 3},  // more free than named
        {2, "A1,A2,A3", {"A1", "A2", "A3"}, 2},
        {3, "A1,,A3,", {"A1", "A3"}, 2},  // empty codes are no workplaces
        {3, " A1 , A2", {"A1", "A2"}, 2},
        {3, "", {}, 0},
        {3, nullptr, {}, 0},
        {"2", "A1,A2,A3", {"A1", "A2", "A3"}, 2},  // a count sent as text
        {-1, "A1", {"A1"}, 0},
        {nullptr, "A1", {"A1"}, 0},
    };
    for (const auto& c : cases) {
        json row = group("ROOM", c.remained, c.codes);
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(WorkplaceGroupList::codesOf(row), c.expectedCodes);
        EXPECT_EQ(WorkplaceGroupList::boundOf(row), c.bound);
    }
}

// A group is kept only when it is an object with a non-zero bound and a type the booked class
// allows. ROOM with 0 free and ROOM whose codes are only "," are both dropped.
TEST_F(WorkplaceGroupListTest, KeptGroupsHaveSomethingToTakeOfTheClassBooked) {
    json results = json::array({group("OPEN_STATION", 2, "A1,A2"), group("ROOM", 0, ""),
                                group("ROOM", 1, "R1"), group("ROOM", 2, ","),
                                group("MEETING_ROOM", 1, "M1"), "not a group"});
    auto types = [](const std::vector<json>& rows) {
        std::vector<std::string> found;
        for (const auto& row : rows) found.push_back(row["product_type"]);
        return found;
    };
    // TempOffice keeps every type, while OpenStation and OfficeRoom keep only their own.
    EXPECT_EQ(types(WorkplaceGroupList::keptGroups(results, TempOffice)),
              (std::vector<std::string>{"OPEN_STATION", "ROOM", "MEETING_ROOM"}));
    EXPECT_EQ(types(WorkplaceGroupList::keptGroups(results, OpenStation)),
              std::vector<std::string>{"OPEN_STATION"});
    EXPECT_EQ(types(WorkplaceGroupList::keptGroups(results, OfficeRoom)),
              std::vector<std::string>{"ROOM"});
    // A results value that is not an array yields no groups.
    EXPECT_TRUE(WorkplaceGroupList::keptGroups(json::object(), TempOffice).empty());
}

// The dictionaries are set first, because the class name and the price unit are looked up in them
// when the row text is made.
TEST_F(WorkplaceGroupListTest, RowsShowTheListPriceStruckOnlyWhenItDiffers) {
    AppProductLargeAndSmallClass::shareInstance().setShareDictionaryWithResult(
        {{{"code", "ROOM"}, {"name", "独立办公室"}}});
    AppSetValue::shareInstance().setShareDictionaryWithResult(
        {{{"dic_code", "MONTH"}, {"dic_desc", "月"}}}, SetValueDicKindPriceType);

    // 1800 differs from the list price 2000, so both are shown, the final price with the
    // dictionary's month unit.
    auto discounted = WorkplaceGroupList::rowText(group("ROOM", 1, "R1", "2000", "1800"));
    EXPECT_EQ(discounted.type, "4 人独立办公室");
    EXPECT_EQ(discounted.listPrice, "¥2000");
    EXPECT_TRUE(discounted.showsListPrice);
    EXPECT_EQ(discounted.finalPrice, "¥1800/月");

    // A null final price, or one equal to the list price, leaves only the list price, which is
    // shown as the final price.
    for (json finalPrice : {json(nullptr), json("2000")}) {
        auto plain = WorkplaceGroupList::rowText(group("ROOM", 1, "R1", "2000", finalPrice));
        EXPECT_FALSE(plain.showsListPrice) << finalPrice;
        EXPECT_EQ(plain.finalPrice, "¥2000/月");
    }
    // Every digit sent is shown; an unknown class or unit is left out rather than made up.
    json odd = group("DESK", 1, "D1", "12345.67");
    // DESK is in neither dictionary and neither is YEAR, and the amount text is kept exactly as
    // sent.
    odd["price_type"] = "YEAR";
    auto unknown = WorkplaceGroupList::rowText(odd);
    EXPECT_EQ(unknown.type, "4 人");
    EXPECT_EQ(unknown.finalPrice, "¥12345.67");
}

TEST_F(WorkplaceGroupListTest, ProductInfoNamesTheFirstCodesOfEachGroupInRowOrder) {
    std::vector<json> groups = {group("ROOM", 3, "A1,A2,A3"), group("ROOM", 2, "B1,,B2")};
    // Counts map a row index to how many of that row's codes to take. Row 0 gives A1 and A2, and
    // row 1 skips the blank and gives B1 and B2, listed in row order.
    auto parameters = WorkplaceGroupList::productInfoParameters(groups, {{1, 2}, {0, 2}}, kSearch);
    ASSERT_TRUE(parameters.ok()) << parameters.error().reason;
    // Each code becomes one product_info entry carrying the search's project id, beside the
    // search's dates and temp flag.
    EXPECT_EQ(*parameters, json({{"checkin_date", "2026-03-11"},
                                 {"checkout_date", "2026-04-10"},
                                 {"product_info",
                                  {{{"project_id", "P1101"}, {"product_code", "A1"}},
                                   {{"project_id", "P1101"}, {"product_code", "A2"}},
                                   {{"project_id", "P1101"}, {"product_code", "B1"}},
                                   {{"project_id", "P1101"}, {"product_code", "B2"}}}},
                                 {"temp", "N"}}));
}

TEST_F(WorkplaceGroupListTest, ProductInfoRefusesNothingChosenAndGroupsNamingTooFew) {
    // The second group names only B1 although it claims 3 free, so asking for two of it falls
    // short.
    std::vector<json> groups = {group("ROOM", 3, "A1,A2,A3"), group("ROOM", 3, "B1,,")};
    struct Case {
        const char* name;
        std::map<size_t, int64_t> counts;
        const char* refusal;
    };
    // An empty map or only zero counts gives the nothing-chosen refusal. A count beyond a row's
    // codes, or an index with no row, gives the shortage refusal.
    const Case cases[] = {
        {"nothing", {}, "请选择工位"},
        {"only zeros", {{0, 0}}, "请选择工位"},
        {"too few codes", {{0, 1}, {1, 2}}, "所选工位已不足，请返回重新选择"},
        {"a row that is gone", {{5, 1}}, "所选工位已不足，请返回重新选择"},
    };
    for (const auto& c : cases) {
        auto parameters = WorkplaceGroupList::productInfoParameters(groups, c.counts, kSearch);
        ASSERT_FALSE(parameters.ok()) << c.name;
        EXPECT_EQ(parameters.error().reason, c.refusal) << c.name;
    }
}
