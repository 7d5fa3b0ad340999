/*
 * Tests the repair report form: which city and site it starts on and how the pickers change them,
 * what a submit sends and which alert follows each outcome, leaving at once when there are no
 * sites, and the web page shown behind the form for a scanned product. SetUp seeds the shared
 * project list with two Beijing sites and one Shanghai site before each test. The helpers read the
 * detail label of a picker row, or the text view in row 2, straight from the form's table. Opening
 * the form with a product also sends a product lookup; opening it without one sends nothing.
 */
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "DrawnText.h"
#include "community/repair/RepairContextTableCell.h"
#include "community/repair/RepairReportViewController.h"
#include "core/cache/ProjectListData.h"
#include "core/widgets/ConferenceHeaderTableCell.h"

using nlohmann::json;
using testsupport::Reply;

namespace {

// Builds one project-list entry linking a city to a site.
json site(const char* city, const char* cityId, const char* name, const char* id) {
    return {{"city_name", city}, {"city_id", cityId}, {"project_name", name}, {"project_id", id}};
}

}  // namespace

class RepairReportTest : public CommunityFixture {
protected:
    void SetUp() override {
        CommunityFixture::SetUp();
        // The shared list is seeded before each test; the test for no sites replaces it with an
        // empty array.
        ProjectListData::shareInstance().setProjectListResponseResults(json::array(
            {site("北京", "C1", "望京中心", "P1101"), site("北京", "C1", "国贸大厦", "P1102"),
             site("上海", "C2", "静安寺", "P2101")}));
    }
    // Uses the product constructor when a product is given, which is the path that makes the
    // product lookup.
    std::shared_ptr<RepairReportViewController> open(std::optional<json> product = std::nullopt) {
        auto form = product ? std::make_shared<RepairReportViewController>(*product)
                            : std::make_shared<RepairReportViewController>();
        return push(form);
    }
    // Row 0 shows the city and row 1 the site; a cell of another type yields "(no cell)" so a
    // failed check prints something readable.
    std::string detail(const std::shared_ptr<RepairReportViewController>& form, int row) {
        auto cell = std::dynamic_pointer_cast<ConferenceHeaderTableCell>(
            form->repairTable->cellForRowAtIndexPath({0, row}));
        return cell ? cell->cellDetailLabel->text() : "(no cell)";
    }
    // Row 2 holds the text cell where the report is typed; null if that row is not such a cell.
    std::shared_ptr<ui::TextView> textView(
        const std::shared_ptr<RepairReportViewController>& form) {
        auto cell = std::dynamic_pointer_cast<RepairContextTableCell>(
            form->repairTable->cellForRowAtIndexPath({0, 2}));
        return cell ? cell->contextView : nullptr;
    }
};

TEST_F(RepairReportTest, TheFormStartsOnTheFirstCityAndItsFirstSiteAndPicksFollow) {
    auto form = open();
    EXPECT_EQ(driver->title(), "报修");
    EXPECT_EQ(detail(form, 0), "北京");
    EXPECT_EQ(detail(form, 1), "望京中心");
    // The first site of the first city, P1101, is the default site id.
    EXPECT_EQ(form->nowLocationProjectId, "P1101");

    tapRow("选择门店");
    pick("国贸大厦");
    EXPECT_EQ(detail(form, 1), "国贸大厦");
    EXPECT_EQ(form->nowLocationProjectId, "P1102");

    tapRow("选择城市");
    // Confirming the city picker without moving it keeps the site already picked.
    tap("确定");  // the city shown: nothing changes
    EXPECT_EQ(detail(form, 1), "国贸大厦");

    tapRow("选择城市");
    // Picking another city moves the site to that city's first site, here P2101.
    pick("上海");
    EXPECT_EQ(detail(form, 0), "上海");
    EXPECT_EQ(detail(form, 1), "静安寺");
    EXPECT_EQ(form->nowLocationProjectId, "P2101");
    EXPECT_TRUE(gateway.requests().empty()) << "no product, no lookup";
}

// A report that is accepted is answered with the gateway's words, or with the form's own words
// when there are none, and the form returns to the root; a refusal or a failed transfer stays on
// the form.
TEST_F(RepairReportTest, SubmitSendsWhatIsTypedSoFarAndAnAcceptedReportAlwaysSaysSo) {
    struct Case {
        const char* what;
        Reply reply;
        std::string line;
        bool backToRoot;
    };
    const Case cases[] = {
        {"accepted with a number", Reply::envelope("报修单号 R0001"), " | 报修单号 R0001 | [确定]",
         true},
        {"accepted without words", Reply::envelope(nullptr), " | 报修已提交 | [确定]", true},
        {"refused", Reply::failure("2001"), " | 记录不存在 | [OK]", false},
        {"a transfer that failed", Reply::empty(500), " | 报修失败 | [OK]", false},
    };
    // The form is reopened for each case, so every case starts with the default Beijing site.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        navigation->popToRootViewController(false);
        settle();
        auto form = open();
        gateway.onService(RepairReportViewController::kReportService, c.reply);
        auto text = textView(form);
        ASSERT_TRUE(text);
        ASSERT_TRUE(driver->type("contextView", "三楼打印机卡纸").ok());
        // The text view is still being edited when submit is tapped, yet the request must carry
        // what was typed.
        ASSERT_TRUE(text->isEditing());
        tapNamed("submitButton");
        auto request = gateway.lastRequest(RepairReportViewController::kReportService);
        ASSERT_TRUE(request) << c.what;
        EXPECT_EQ(request->json["repair_context"], "三楼打印机卡纸") << c.what;
        EXPECT_EQ(request->json["city_id"], "C1");
        EXPECT_EQ(request->json["project_id"], "P1101");
        EXPECT_EQ(request->json["user_id"], "U1001");
        EXPECT_EQ(alertLine(), c.line) << c.what;
        // Answers the alert's first button, the only one the expected lines show.
        ASSERT_TRUE(driver->answerAlert(alert()->buttons.front()).ok());
        settle();
        EXPECT_EQ(topScreen() == root, c.backToRoot) << c.what;
        if (!c.backToRoot) {
            // On failure the typed text is kept in the form's row values at index 2, the report
            // row.
            EXPECT_EQ(form->cellDetailMArray[2], "三楼打印机卡纸") << "kept";
        }
    }
}

TEST_F(RepairReportTest, WithoutASiteListTheFormLeavesAtOnce) {
    // With an empty site list the form has no city to show and pops itself.
    ProjectListData::shareInstance().setProjectListResponseResults(json::array());
    open();
    settle();
    EXPECT_EQ(topScreen(), root);
}

TEST_F(RepairReportTest, AScannedProductIsDescribedInThePageAsTextNeverAsMarkup) {
    gateway.onPath(RepairReportViewController::kRepairPagePath,
                   Reply::text("<html><body><p>报修对象：<span id=\"reprotContent\"></span></p>"
                               "</body></html>",
                               "text/html; charset=utf-8"));
    gateway.onService(
        RepairReportViewController::kProductService,
        Reply::envelope(json::array(
            {{{"project_name", "望京中心"},
              {"product_list", json::array({{{"project_name", "望京中心"},
                                             {"floor_name", "3F"},
                                             {"product_name", "<b>A01</b> \"工位\""}}})}}})));
    // A scanned product is an object with pid, did and opr, as read from a code.
    json product = {{"pid", "P1101"}, {"did", "3F-A01"}, {"opr", "R"}};
    auto form = open(product);
    settle();
    auto lookup = gateway.lastRequest(RepairReportViewController::kProductService);
    ASSERT_TRUE(lookup);
    // The lookup goes through the open route and sends the product inside a one-element list, with
    // one day given as both check-in and check-out.
    EXPECT_EQ(lookup->path, testsupport::FakeGateway::kOpenRoute);
    EXPECT_EQ(lookup->json["product_info"], json::array({product}));
    EXPECT_EQ(lookup->json["temp"], "Y");
    EXPECT_EQ(lookup->json["checkin_date"], lookup->json["checkout_date"]);
    EXPECT_EQ(lookup->json["checkin_date"].get<std::string>().size(), 10u);

    // The project, floor and product name are joined by spaces and HTML-escaped before being
    // written into the span.
    EXPECT_NE(form->webView->html().find(
                  "<span id=\"reprotContent\">望京中心 3F &lt;b&gt;A01&lt;/b&gt; &quot;工位&quot;"
                  "</span>"),
              std::string::npos)
        << form->webView->html();
    // The rendered text shows the name exactly as sent, tags and quotes included.
    EXPECT_NE(form->webView->text().find("<b>A01</b> \"工位\""), std::string::npos)
        << "the member reads the name as it is: " << form->webView->text();
}

// For a product the gateway knows and for one it does not, the page loads scrolled to its top, and
// each visible line of it lies below the form's table.
TEST_F(RepairReportTest, ThePageBehindTheFormStartsBelowItWhetherOrNotTheProductIsKnown) {
    gateway.onPath(RepairReportViewController::kRepairPagePath,
                   Reply::text("<html><body><h1>快速报修</h1><p>报修对象：<span "
                               "id=\"reprotContent\"></span></p><p>请在上方填写报修内容并提交。</p>"
                               "</body></html>",
                               "text/html; charset=utf-8"));
    struct Case {
        const char* name;
        json products;
    };
    const Case cases[] = {
        {"a desk the gateway knows",
         json::array({{{"project_name", "望京中心"},
                       {"product_list", json::array({{{"project_name", "望京中心"},
                                                      {"floor_name", "3F"},
                                                      {"product_name", "A01"}}})}}})},
        // Nothing to write into the page: it is shown as it came.
        {"a desk it does not know", json::array()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService(RepairReportViewController::kProductService, Reply::envelope(c.products));
        auto form = open(json{{"pid", "P1101"}, {"did", "9Z-X99"}, {"opr", "R"}});
        settle();
        auto scroll = form->webView->scrollView();
        // An offset of minus the top inset means the page is at its very start.
        EXPECT_EQ(scroll->contentOffset().y, -scroll->contentInset().top);
        // Every line of the page in sight lies below the form, none under it.
        ui::Rect table = form->repairTable->convertRectToView(form->repairTable->bounds(), nullptr);
        auto texts = drawntext::collect(*window);
        int below = 0;
        for (const auto& text : texts) {
            if (!text.view->isDescendantOf(*form->webView)) continue;
            for (ui::Rect line : text.lines) {
                ui::Rect shown = drawntext::intersection(line, text.clips.visible);
                // Lines clipped fully out of sight are skipped, so only what is visible must lie
                // below the form.
                if (drawntext::area(shown) <= 0) continue;
                EXPECT_GE(line.y(), table.maxY()) << text.text;
                ++below;
            }
        }
        // At least three visible lines are required, so the check cannot pass on an empty page.
        EXPECT_GE(below, 3) << "the heading and both paragraphs in sight";
        navigation->popToRootViewController(false);
        settle();
    }
}
