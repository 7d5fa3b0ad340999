/*
 * Tests the shared caches reached through shareInstance. ProjectListData turns gateway rows into a
 * city list, per-city site tables, a city-id table and site picture URLs. Also covered are
 * BookStationShareData's starting values, AppSetValue's code tables by kind and
 * AppProductLargeAndSmallClass's class names. Comparing the addresses from two shareInstance calls
 * shows each is one shared object. CoreFixture supplies the gateway whose host the picture URLs
 * use.
 */
#include "CoreFixture.h"

namespace {

// Builds one row of the site-list answer; ids are json so a case can give numbers or texts, and
// images defaults to null.
nlohmann::json row(const std::string& city, nlohmann::json cityId, const std::string& site,
                   nlohmann::json siteId, nlohmann::json images = nullptr) {
    return {{"city_name", city},
            {"city_id", cityId},
            {"project_name", site},
            {"project_id", siteId},
            {"project_large_imgs", images}};
}

}  // namespace

class ProjectListDataTest : public CoreFixture {
protected:
    // A reference to the singleton, so every test in this fixture works on the same object.
    ProjectListData& data = ProjectListData::shareInstance();
};

TEST_F(ProjectListDataTest, NoRowsRunsTheCallbackAndAnswersNone) {
    // Null, an empty array and a plain text all count as no rows: the callback runs exactly once
    // and the other views are empty.
    for (const auto& rows : {nlohmann::json(), nlohmann::json::array(), nlohmann::json("text")}) {
        data.setProjectListResponseResults(rows);
        int calls = 0;
        EXPECT_EQ(data.getCityListIfResultNullBlock([&] { ++calls; }), std::nullopt);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(data.getCityProjectDictionaryIfResultNullBlock().empty());
        EXPECT_TRUE(data.getCityDictionary().empty());
    }
}

TEST_F(ProjectListDataTest, CitiesInFirstSeenOrderAndSitesPerCity) {
    // City A is seen first, so the order is A then B. Site a1 appears twice in A, and the later
    // row's id 13 wins. The city id 3 from A's later rows replaces 1. Ids keep their json type, so
    // B maps to the text "2".
    nlohmann::json rows = {row("A", 1, "a1", 11), row("B", "2", "b1", 21), row("A", 3, "a2", "12"),
                           row("A", 3, "a1", 13)};
    EXPECT_EQ(data.getCityListWithResponseResults(rows), (ProjectListData::CityList{"A", "B"}));
    auto sites = data.getCityProjectDictionaryIfResultNullBlock();
    EXPECT_EQ(sites.keys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(sites.find("A")->keys(), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(sites.find("A")->get("a1"), nlohmann::json(13)) << "a later row replaces";
    EXPECT_EQ(data.getCityDictionary().get("A"), nlohmann::json(3));
    EXPECT_EQ(data.getCityDictionary().get("B"), nlohmann::json("2"));
}

TEST_F(ProjectListDataTest, NewRowsRebuildTheCityList) {
    // A second call replaces rather than merges: city A disappears from both the list and the site
    // table.
    data.getCityListWithResponseResults(nlohmann::json::array({row("A", 1, "a1", 11)}));
    auto cities =
        data.getCityListWithResponseResults(nlohmann::json::array({row("B", 2, "b1", 21)}));
    EXPECT_EQ(cities, (ProjectListData::CityList{"B"}));
    auto sites = data.getCityProjectDictionaryIfResultNullBlock();
    EXPECT_FALSE(sites.contains("A"));
    ASSERT_TRUE(sites.contains("B"));
}

TEST_F(ProjectListDataTest, RowsMissingKeysArePassedOver) {
    // Rows lacking city_name, project_name or project_id are skipped, as are entries that are not
    // objects and a numeric city_name; only the full row for A stays.
    nlohmann::json rows = {{{"city_name", nullptr}, {"project_name", "x"}, {"project_id", 1}},
                           {{"city_name", "A"}, {"project_id", 2}},
                           {{"city_name", "A"}, {"project_name", "a"}},
                           row("A", 1, "a1", 11),
                           "not a row",
                           {{"city_name", 5}, {"project_name", "n"}, {"project_id", 3}}};
    EXPECT_EQ(data.getCityListWithResponseResults(rows), (ProjectListData::CityList{"A"}));
    auto sites = data.getCityProjectDictionaryIfResultNullBlock();
    EXPECT_EQ(sites.find("A")->keys(), (std::vector<std::string>{"a1"}));
}

TEST_F(ProjectListDataTest, SitePicturesFromPathsOnTheGatewayHost) {
    // Entries without a text img_path are dropped, and the paths are joined to the gateway host. A
    // null list gives no entry, and an empty list gives an empty one.
    nlohmann::json rows = {
        row("A", 1, "with", 1,
            {{{"img_path", "/img/1.png"}},
             {{"img_path", nullptr}},
             {{"x", 1}},
             {{"img_path", "/img/2.png"}}}),
        row("A", 1, "null", 2, nullptr),
        row("A", 1, "none", 3, nlohmann::json::array()),
    };
    data.setProjectListResponseResults(rows);
    auto pictures = data.getProjectImageUrlDic();
    EXPECT_EQ(pictures.get("with"),
              (std::vector<std::string>{gateway.url("/img/1.png"), gateway.url("/img/2.png")}));
    EXPECT_FALSE(pictures.contains("null"));
    EXPECT_EQ(pictures.get("none"), std::vector<std::string>{});
}

TEST_F(CoreFixture, BookingStateStartsEmpty) {
    // Every value starts at zero, and the address check confirms one shared object.
    auto& booking = BookStationShareData::shareInstance();
    EXPECT_EQ(booking.stationProductType(), 0);
    EXPECT_EQ(booking.bookStationMonths(), 0);
    EXPECT_EQ(booking.totalRentPrice(), 0.0);
    EXPECT_EQ(&booking, &BookStationShareData::shareInstance());
}

TEST_F(CoreFixture, CodeTablesByKind) {
    auto& values = AppSetValue::shareInstance();
    // Two loads into kind 1: after the second, M no longer resolves, so the second load replaces
    // the first. Numeric code 1 is found through the text "1", and rows missing a code or a desc
    // resolve to nothing.
    values.setShareDictionaryWithResult(
        {{{"dic_code", "M"}, {"dic_desc", "月"}}, {{"dic_code", "D"}, {"dic_desc", "天"}}}, 1);
    values.setShareDictionaryWithResult(
        {{{"dic_code", 1}, {"dic_desc", "元/月"}}, {{"dic_code", "X"}}, {{"dic_desc", "orphan"}}},
        1);
    struct Case {
        std::string code;
        int kind;
        std::optional<std::string> expected;
    };
    // Kinds 2, 0 and 4 miss because only kind 1 has been loaded at this point.
    const Case cases[] = {
        {"1", 1, "元/月"},      {"M", 1, std::nullopt}, {"X", 1, std::nullopt},
        {"1", 2, std::nullopt}, {"1", 0, std::nullopt}, {"1", 4, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(values.getSetValueObjectByKey(c.code, c.kind), c.expected)
            << c.code << "/" << c.kind;
    }
    // After one row goes into kind 4, shareMDictionary holds one entry.
    values.setShareDictionaryWithResult({{{"dic_code", "a"}, {"dic_desc", "b"}}}, 4);
    EXPECT_EQ(values.shareMDictionary().size(), 1u);
}

TEST_F(CoreFixture, ProductClassNamesOnlyGrow) {
    auto& classes = AppProductLargeAndSmallClass::shareInstance();
    EXPECT_EQ(classes.getObjectByKey("ROOM"), std::nullopt);
    classes.setShareDictionaryWithResult({{{"code", "OPEN_STATION"}, {"name", "开放式工位"}},
                                          {{"code", "ROOM"}, {"name", "办公室"}}});
    // A later list adds and renames; rows without a usable code or name are passed over.
    classes.setShareDictionaryWithResult({{{"code", "ROOM"}, {"name", "独立办公室"}},
                                          {{"code", "STATION_SINGLE"}, {"name", nullptr}},
                                          {{"code", 7}, {"name", "seven"}},
                                          "not a row"});
    // A null list changes nothing that was already stored.
    classes.setShareDictionaryWithResult(nullptr);
    EXPECT_EQ(classes.getObjectByKey("OPEN_STATION"), "开放式工位");
    EXPECT_EQ(classes.getObjectByKey("ROOM"), "独立办公室");
    EXPECT_EQ(classes.getObjectByKey("STATION_SINGLE"), std::nullopt);
    // Two names remain, OPEN_STATION and the renamed ROOM; the skipped rows added none.
    EXPECT_EQ(classes.shareMDictionary().size(), 2u);
    EXPECT_EQ(&classes, &AppProductLargeAndSmallClass::shareInstance());
}
