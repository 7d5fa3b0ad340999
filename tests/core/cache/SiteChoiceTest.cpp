/*
 * Tests SiteChoice against a city and site list that SetUp puts in the shared ProjectListData
 * cache. load() reads that cache, and show or showFirstCity set the shown city and site. pick
 * applies a row index from an Offer, and the tests expect false for the city already shown, an
 * index out of range, or an Offer that no longer matches what is shown. An Offer can be kept and
 * applied later, so stale lists are checked against the current state.
 */
#include "CoreFixture.h"
#include "core/cache/SiteChoice.h"

using nlohmann::json;

namespace {

// Every row shares city_id "C". project_id is passed as json so that both text ids ("P1") and
// number ids (31) can be tested.
json site(const char* city, const char* name, json id) {
    return {{"city_name", city}, {"city_id", "C"}, {"project_name", name}, {"project_id", id}};
}

class SiteChoiceTest : public CoreFixture {
protected:
    // Cities are expected in first-appearance order, with Beijing's two rows folded into one city.
    // The Guangzhou row carries only a city name.
    void SetUp() override {
        CoreFixture::SetUp();
        // 广州 has a row without a site of its own: a city with no sites.
        ProjectListData::shareInstance().setProjectListResponseResults(
            json::array({site("北京", "望京", "P1"),
                         site("北京", "国贸", "P2"),
                         site("上海", "陆家嘴", 31),
                         {{"city_name", "广州"}}}));
    }
};

}  // namespace

TEST_F(SiteChoiceTest, NoSiteListRunsTheCallbackAndOffersNothing) {
    // With the cache reset, load() fails and runs its callback exactly once. Every later read is
    // empty.
    ProjectListData::shareInstance().reset();
    SiteChoice choice;
    int asked = 0;
    EXPECT_FALSE(choice.load([&] { ++asked; }));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(choice.cities().empty());
    // With no cities, row 0 of the city offer is out of range, so nothing is picked.
    EXPECT_FALSE(choice.pick(choice.cityOffer(), 0));
    EXPECT_EQ(choice.projectId(), std::nullopt);
}

TEST_F(SiteChoiceTest, PickingACityBringsItsFirstSiteAndTheSameCityChangesNothing) {
    SiteChoice choice;
    ASSERT_TRUE(choice.load());
    EXPECT_EQ(choice.cities(), (std::vector<std::string>{"北京", "上海", "广州"}));
    choice.showFirstCity();
    EXPECT_EQ(choice.city(), "北京");
    EXPECT_EQ(choice.site(), "望京");
    ASSERT_TRUE(choice.pick(choice.siteOffer(), 1));
    EXPECT_EQ(choice.projectId(), json("P2"));
    // Picking the city already shown returns false and keeps the picked site 国贸, rather than
    // moving back to the city's first site.
    EXPECT_FALSE(choice.pick(choice.cityOffer(), 0)) << "the city shown";
    EXPECT_EQ(choice.site(), "国贸");
    EXPECT_FALSE(choice.pick(choice.siteOffer(), 1));
    // Row 7 lies past Beijing's two sites.
    EXPECT_FALSE(choice.pick(choice.siteOffer(), 7));

    // Switching to row 1 (上海) brings its only site and the number id 31.
    ASSERT_TRUE(choice.pick(choice.cityOffer(), 1));
    EXPECT_EQ(choice.site(), "陆家嘴");
    EXPECT_EQ(choice.projectId(), json(31));
    EXPECT_EQ(choice.siteNames(), std::vector<std::string>{"陆家嘴"});
}

TEST_F(SiteChoiceTest, ACityWithoutSitesAndNamesTheListLacksHaveNoSiteId) {
    SiteChoice choice;
    ASSERT_TRUE(choice.load());
    // Row 2 is the city whose row has no site fields. Its site is empty and it has no project id.
    ASSERT_TRUE(choice.pick(choice.cityOffer(), 2));
    EXPECT_EQ(choice.city(), "广州");
    EXPECT_EQ(choice.site(), "");
    EXPECT_TRUE(choice.siteNames().empty());
    EXPECT_EQ(choice.projectId(), std::nullopt);

    // show() accepts names the cache lacks, either an unknown site in a known city or an unknown
    // city, but then yields no project id.
    choice.show("北京", "已关闭的门店");
    EXPECT_EQ(choice.projectId(), std::nullopt);
    choice.show("深圳", "望京");
    EXPECT_EQ(choice.projectId(), std::nullopt);
    EXPECT_TRUE(choice.siteNames().empty());
}

// A picker's OK names a row of the list it showed. Once the choice has moved on (the home page
// resets it on every appearance), a site list of another city applies nothing, and a name the
// cache no longer holds is not taken.
TEST_F(SiteChoiceTest, AnOkAppliesOnlyTheListItShowed) {
    SiteChoice choice;
    ASSERT_TRUE(choice.load());
    choice.showFirstCity();
    ASSERT_TRUE(choice.pick(choice.cityOffer(), 1));
    SiteChoice::Offer shanghai = choice.siteOffer();
    EXPECT_EQ(shanghai.sitesOf, "上海");

    choice.showFirstCity();
    // This offer lists Shanghai's sites, but Beijing is shown again, so row 0 is refused and the
    // site stays 望京.
    EXPECT_FALSE(choice.pick(shanghai, 0)) << "Shanghai's sites while Beijing is shown";
    EXPECT_EQ(choice.site(), "望京");

    SiteChoice::Offer beijing = choice.siteOffer();
    SiteChoice::Offer cities = choice.cityOffer();
    ASSERT_TRUE(choice.pick(choice.cityOffer(), 1));
    // The city offer taken earlier still applies after the city changed, since city rows do not
    // depend on the shown city.
    ASSERT_TRUE(choice.pick(cities, 0)) << "a city list stays a list of cities";
    EXPECT_EQ(choice.city(), "北京");
    ASSERT_TRUE(choice.pick(beijing, 1));
    EXPECT_EQ(choice.site(), "国贸");

    // An Offer literal holds the list of names first and then the city whose sites they are. Names
    // the cache lacks are refused even when the row index is valid.
    EXPECT_FALSE(choice.pick({{"深圳"}, std::nullopt}, 0)) << "a city the cache lacks";
    EXPECT_FALSE(choice.pick({{"已关闭的门店"}, "北京"}, 0)) << "a site the cache lacks";
    EXPECT_EQ(choice.site(), "国贸");
}
