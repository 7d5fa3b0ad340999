// "我的经理": the member's site from the entry record, then that site's managers; the pages
// for a member without a stay, a site without managers, and the manager's own page.
#include "MemberListsFixture.h"
#include "core/gateway/GatewayAnswer.h"
#include "member/managers/MainFloorManagerDetailViewController.h"
#include "member/managers/MainFloorManagerTableViewCell.h"
#include "member/managers/MainFloorManagerViewController.h"
#include "ui/Application.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// An entry record that names site P1101. The managers request must carry this site.
const json kStay = {{"record_begin", "2026-10-01"}, {"project_id", "P1101"}};
// The first manager fills every field. The second has only nulls, to check the empty texts and
// that "(null)" never shows.
const json kManagers = json::array({{{"manager_name", "李经理"},
                                     {"manager_tel", "13811112222"},
                                     {"manager_email", "li@quorin.example"},
                                     {"manager_photo", "/static/managers/li.png"},
                                     {"floor_name", "3F"}},
                                    {{"manager_name", "周经理"},
                                     {"manager_tel", nullptr},
                                     {"manager_email", nullptr},
                                     {"manager_photo", nullptr},
                                     {"floor_name", nullptr}}});

}  // namespace

class FloorManagersScreenTest : public MemberListsFixture {
protected:
    std::shared_ptr<MainFloorManagerViewController> open() {
        page = push(std::make_shared<MainFloorManagerViewController>());
        return page;
    }
    std::shared_ptr<MainFloorManagerTableViewCell> card(int at) {
        return std::dynamic_pointer_cast<MainFloorManagerTableViewCell>(
            page->myTable->cellForRowAtIndexPath({0, at}));
    }
    // The picture counts as shown only when the image is opaque and the table is fully hidden at
    // the same time.
    bool pictureShown() const {
        return page->myBGImageView->alpha() == 1 && page->myTable->alpha() == 0;
    }
    std::shared_ptr<MainFloorManagerViewController> page;
};

TEST_F(FloorManagersScreenTest, TheStaysSiteNamesTheManagersWhateverTheOpenerSet) {
    gateway.onService("QN_APP_ENTER_RECORD_QRY", Reply::envelope(kStay));
    gateway.onService("QN_APP_FLOOR_MANAGER_QRY", Reply::envelope(kManagers));
    // The title and site are set through TitledSiteScreen before the push. The screen still shows
    // "我的经理" and asks for the stay's P1101, not P3101.
    page = std::make_shared<MainFloorManagerViewController>();
    TitledSiteScreen& titled = *page;
    titled.setTitleString("楼层经理");
    titled.setProjectId("P3101");
    push(page);
    // The entry record is asked first, the managers only after it, and no other service is called.
    EXPECT_EQ(services(),
              (std::vector<std::string>{"QN_APP_ENTER_RECORD_QRY", "QN_APP_FLOOR_MANAGER_QRY"}));
    auto record = gateway.lastRequest("QN_APP_ENTER_RECORD_QRY");
    // The token goes in both the JSON body and the header.
    EXPECT_EQ(record->json["oauth_token"], kToken);
    EXPECT_EQ(record->header("oauth_token"), kToken);
    auto managers = gateway.lastRequest("QN_APP_FLOOR_MANAGER_QRY");
    // The managers are asked on the open route, while the entry record is asked with the token.
    EXPECT_EQ(managers->path, testsupport::FakeGateway::kOpenRoute);
    EXPECT_EQ(managers->json["project_id"], "P1101");
    EXPECT_EQ(driver->title(), "我的经理");
    ASSERT_EQ(page->myTable->numberOfRows(0), 2);
    EXPECT_EQ(card(0)->nameLable->text(), "李经理");
    EXPECT_EQ(card(0)->floorManagerLable->text(), "3F");
    EXPECT_EQ(card(0)->telephoneLable->text(), "联系电话：13811112222");
    EXPECT_EQ(card(0)->emailLable->text(), "电子邮箱：li@quorin.example");
    EXPECT_EQ(card(0)->headImageView->imageUrl(), gateway.url("/static/managers/li.png"));
    // A null phone or email leaves just the caption. A null floor or photo gives an empty string.
    EXPECT_EQ(card(1)->telephoneLable->text(), "联系电话：");
    EXPECT_EQ(card(1)->emailLable->text(), "电子邮箱：");
    EXPECT_EQ(card(1)->floorManagerLable->text(), "");
    EXPECT_EQ(card(1)->headImageView->imageUrl(), "");
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(overlayShown(*page));
    EXPECT_FALSE(shows("(null)"));
}

TEST_F(FloorManagersScreenTest, WithoutAStayOrItsSiteNoManagersAreAsked) {
    struct Case {
        std::string name;
        Reply reply;
        std::vector<std::string> alerts;
        bool picture;
    };
    const std::vector<Case> cases = {
        {"no stay",
         Reply::json({{"status", "Y"}, {"results", nullptr}}),
         {MainFloorManagerViewController::kNoStay},
         true},
        {"a stay without its site", Reply::envelope({{"record_begin", "2026-10-01"}}), {}, true},
        {"a refusal", Reply::failure("1001"), {GatewayAnswer::textForCode("1001")}, true},
        // Nothing changes: the list stays shown, and empty.
        {"no answer", Reply::text("down", "text/plain", 500), {}, false},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_ENTER_RECORD_QRY", c.reply);
        // Clearing the requests makes the check below look only at this case's requests.
        gateway.clearRequests();
        open();
        EXPECT_EQ(alerts(), c.alerts) << c.name;
        EXPECT_TRUE(gateway.requestsFor("QN_APP_FLOOR_MANAGER_QRY").empty()) << c.name;
        EXPECT_EQ(pictureShown(), c.picture) << c.name;
        EXPECT_EQ(page->myTable->numberOfRows(0), 0) << c.name;
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(FloorManagersScreenTest, TheManagersAnswerDecidesBetweenCardsAndThePicture) {
    gateway.onService("QN_APP_ENTER_RECORD_QRY", Reply::envelope(kStay));
    struct Case {
        std::string name;
        Reply reply;
        bool picture;
        int rows;
    };
    // An empty list or a missing results key keeps the table shown and empty. Null results, a
    // number or a refusal show the picture. A 500 changes neither.
    const std::vector<Case> cases = {
        {"managers", Reply::envelope(kManagers), false, 2},
        {"an empty list", Reply::envelope(json::array()), false, 0},
        {"no results key", Reply::json({{"status", "Y"}}), false, 0},
        {"null results", Reply::json({{"status", "Y"}, {"results", nullptr}}), true, 0},
        {"a number for results", Reply::envelope(7), true, 0},
        {"a refusal, no alert", Reply::failure("2001"), true, 0},
        {"no answer", Reply::text("down", "text/plain", 500), false, 0},
    };
    for (const auto& c : cases) {
        gateway.onService("QN_APP_FLOOR_MANAGER_QRY", c.reply);
        open();
        // No case alerts, not even the refusal.
        EXPECT_TRUE(alerts().empty()) << c.name;
        EXPECT_EQ(pictureShown(), c.picture) << c.name;
        EXPECT_EQ(page->myTable->numberOfRows(0), c.rows) << c.name;
        EXPECT_FALSE(overlayShown(*page)) << c.name;
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(FloorManagersScreenTest, TheManagersPageCallsTheNumberAndNothingWithoutOne) {
    std::vector<std::string> opened;
    // The opener records each URL and reports success, so nothing leaves the test.
    ui::Application::shared().setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto detail = std::make_shared<MainFloorManagerDetailViewController>();
    detail->myDict = kManagers[0];
    push(detail);
    EXPECT_EQ(driver->title(), "我的经理详情");
    EXPECT_EQ(detail->topView->nameLable->text(), "李经理");
    EXPECT_EQ(detail->topView->headImageView->imageUrl(), gateway.url("/static/managers/li.png"));
    // The detail page puts ":" before the phone number, unlike the list's caption.
    EXPECT_EQ(detail->buttons->telePhoneLable->text(), ":13811112222");
    EXPECT_EQ(detail->buttons->emailLable->text(), ":li@quorin.example");
    ASSERT_TRUE(driver->tap("telephoneButton").ok()) << screen();
    // Tapping the email opens nothing, so only the tel: URL is recorded.
    tapNamed("emailButton");
    EXPECT_EQ(opened, std::vector<std::string>{"tel:13811112222"});

    auto without = std::make_shared<MainFloorManagerDetailViewController>();
    without->myDict = kManagers[1];
    push(without);
    EXPECT_EQ(without->buttons->telePhoneLable->text(), ":");
    // With a null phone, tapping opens nothing and the count stays at 1.
    tapNamed("telephoneButton");
    EXPECT_EQ(opened.size(), 1u);
}
