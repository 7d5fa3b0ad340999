/*
 * Tests the QR scanner screen: the camera captures only while the scanner is on top, a door code
 * opens the door page and always ends in one alert that leads back to the root, and a product code
 * replaces the scanner with the repair form. Codes it does not know show a message, text that is
 * not JSON is dropped without a word, and a delegate set on the scanner takes the code instead.
 * The two constants are the code shapes the tests expect on the door and product paths.
 */
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/repair/RepairReportViewController.h"
#include "community/scan/OpenDoorViewController.h"
#include "community/scan/QNScanViewController.h"

using testsupport::Reply;

namespace {

constexpr const char* kDoorCode = R"({"pid":"12","did":"3","opr":"O_D"})";
constexpr const char* kProductCode = R"({"pid":"P1101","did":"3F-A01","opr":"R"})";

// A screen that takes scanned products.
class ProductTaker : public ui::ViewController, public QNScanViewControllerDelegate {
public:
    std::vector<nlohmann::json> taken;
    // Records each code handed over, so the test can check what the scanner passed on.
    void onScanProduct(const nlohmann::json& code) override { taken.push_back(code); }
};

}  // namespace

class ScanScreenTest : public CommunityFixture {
protected:
    std::shared_ptr<QNScanViewController> openScanner() {
        // Keeps the pushed scanner in a field so the tests can reach its reader view and result
        // label.
        scanner = push(std::make_shared<QNScanViewController>());
        return scanner;
    }
    std::shared_ptr<QNScanViewController> scanner;
};

TEST_F(ScanScreenTest, TheCameraCapturesOnlyWhileTheScannerIsShown) {
    openScanner();
    EXPECT_EQ(driver->title(), "扫一扫");
    // While the scanner is on top, the shared camera reads into the scanner's reader view, with
    // the torch at mode 0 and only QR codes accepted.
    EXPECT_EQ(camera::Camera::shared().capturingReader(), scanner->readerView);
    EXPECT_EQ(scanner->readerView->torchMode(), 0);
    EXPECT_EQ(scanner->readerView->barcodeKinds(), camera::BarcodeKinds::QrCodeOnly)
        << "printed codes are QR codes; bar codes read from noise would come first";

    gateway.onService(OpenDoorViewController::kService, Reply::envelope("门已打开"));
    scan(kDoorCode);
    EXPECT_FALSE(camera::Camera::shared().capturingReader()) << "the door page covers it";
    ASSERT_TRUE(alert());
    ASSERT_TRUE(driver->answerAlert("关闭").ok());
    settle();
    EXPECT_EQ(topScreen(), root);
    EXPECT_FALSE(camera::Camera::shared().capturingReader());
}

TEST_F(ScanScreenTest, ADoorCodeOpensTheDoorPageOverTheScannerWhichAsksForThatDoor) {
    openScanner();
    gateway.onService(OpenDoorViewController::kService, Reply::envelope("正门已打开"));
    scan(kDoorCode);
    // Root, scanner and door page: the door page is pushed on top and the scanner is not removed.
    auto stack = navigation->viewControllers();
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1], scanner) << "the scanner stays beneath the door page";
    auto door = std::dynamic_pointer_cast<OpenDoorViewController>(stack[2]);
    ASSERT_TRUE(door);
    EXPECT_EQ(driver->title(), "扫码开门");

    auto request = gateway.lastRequest(OpenDoorViewController::kService);
    ASSERT_TRUE(request);
    // The door request goes through the oauth route with the token header, sending pid as
    // project_id and did as door_id.
    EXPECT_EQ(request->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_EQ(request->header("oauth_token"), kToken);
    EXPECT_EQ(request->json["project_id"], "12");
    EXPECT_EQ(request->json["door_id"], "3");
    EXPECT_EQ(alertLine(), "成功 | 正门已打开 | [关闭]");
    // No progress indicator is left on the door page once the alert is up.
    EXPECT_TRUE(ui::ProgressHUD::allFor(*door->view()).empty());
    ASSERT_TRUE(driver->answerAlert("关闭").ok());
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "back to the root, scanner and all";
}

TEST_F(ScanScreenTest, EveryDoorOutcomeEndsInOneAlertThatReturnsToTheRoot) {
    struct Case {
        const char* what;
        Reply reply;
        std::string line;
    };
    // An answer that is not text gets the default success words; a refusal with an unknown code
    // shows the code itself.
    const Case cases[] = {
        {"opened, words from the gateway", Reply::envelope("请进"), "成功 | 请进 | [关闭]"},
        {"opened, no words", Reply::envelope(nullptr), "成功 | 门已打开 | [关闭]"},
        {"opened, a number for words", Reply::envelope(5), "成功 | 门已打开 | [关闭]"},
        {"refused, a known code", Reply::failure("3001"), "失败 | 您没有权限进行此操作 | [关闭]"},
        {"refused, an unknown code", Reply::failure("7777"), "失败 | 7777 | [关闭]"},
        {"a transfer that failed", Reply::empty(500), "失败 | 无法读取服务器的回答 | [关闭]"},
    };
    for (const Case& c : cases) {
        navigation->popToRootViewController(false);
        settle();
        openScanner();
        gateway.onService(OpenDoorViewController::kService, c.reply);
        scan(kDoorCode);
        EXPECT_EQ(alertLine(), c.line) << c.what;
        ASSERT_TRUE(driver->answerAlert("关闭").ok()) << c.what;
        settle();
        EXPECT_EQ(topScreen(), root) << c.what;
    }

    // The member stands at the door: a gateway out of reach says so too.
    openScanner();
    // After the loop the stack is back at the root, so the scanner is opened once more for this
    // last case.
    installSettings("http://127.0.0.1:1");  // nothing listens there: refused at once
    scan(kDoorCode);
    EXPECT_EQ(alertLine(), "失败 | 无法连接服务器 | [关闭]");
    ASSERT_TRUE(driver->answerAlert("关闭").ok());
    settle();
    EXPECT_EQ(topScreen(), root);
}

// A product code swaps the repair form in for the scanner and hands the parsed code to it.
TEST_F(ScanScreenTest, AProductCodeOpensTheRepairFormInTheScannersPlace) {
    ProjectListData::shareInstance().setProjectListResponseResults(
        nlohmann::json::array({{{"city_name", "北京"},
                                {"city_id", "C1"},
                                {"project_name", "望京中心"},
                                {"project_id", "P1101"}}}));
    gateway.onService(RepairReportViewController::kProductService,
                      Reply::envelope(nlohmann::json::array()));
    openScanner();
    scan(kProductCode);
    auto stack = navigation->viewControllers();
    // Root and repair form only.
    ASSERT_EQ(stack.size(), 2u) << "the scanner is no longer in the stack";
    auto form = std::dynamic_pointer_cast<RepairReportViewController>(stack[1]);
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->passInProduct);
    EXPECT_EQ(*form->passInProduct, nlohmann::json::parse(kProductCode));
    auto lookup = gateway.lastRequest(RepairReportViewController::kProductService);
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup->json["product_info"],
              nlohmann::json::array({nlohmann::json::parse(kProductCode)}));
}

// The first three codes parse but do not fit, so the scanner names them as unrecognised and stays
// open.
TEST_F(ScanScreenTest, ACodeItDoesNotKnowOnlySaysSoAndTheCameraReadsOn) {
    openScanner();
    for (const char* text :
         {"https://example.com/", R"([{"pid":"1","opr":"O_D"}])", R"({"pid":"12","opr":"O_D"})"}) {
        scanner->tvResult->setText("");
        scan(text);
        EXPECT_EQ(scanner->tvResult->text(), "无法识别的二维码") << text;
        EXPECT_EQ(topScreen(), scanner) << text;
    }
    // These texts cannot be read as JSON: plain words, numbers too large for a double, 100 levels
    // of brackets around a door code, and a lone surrogate escape.
    const std::string unreadable[] = {
        "pid and opr, but no JSON",
        R"({"pid":1e999,"did":"D01","opr":"O_D"})",
        R"({"pid":"12","did":-1e999,"opr":"O_D"})",
        std::string(100, '[') + kDoorCode + std::string(100, ']'),
        R"({"pid":"12","did":"\udc00","opr":"O_D"})",
    };
    for (const auto& text : unreadable) {
        scanner->tvResult->setText("");
        scan(text);
        EXPECT_EQ(scanner->tvResult->text(), "") << "not JSON: ignored without a word: " << text;
        EXPECT_EQ(topScreen(), scanner);
    }
    // Neither kind of code reaches the gateway.
    EXPECT_TRUE(gateway.requests().empty());

    gateway.onService(OpenDoorViewController::kService, Reply::envelope("ok"));
    // After the rejected codes, a valid door code still opens the door page.
    scan(kDoorCode);
    EXPECT_TRUE(std::dynamic_pointer_cast<OpenDoorViewController>(topScreen()))
        << "the next code is read afresh";
}

// With a scan delegate set, the code goes to the delegate whatever its operation, the scanner pops
// back to the delegate's screen, and no request is sent.
TEST_F(ScanScreenTest, AScreenThatTakesProductsGetsTheCodeAndTheScannerCloses) {
    auto taker = push(std::make_shared<ProductTaker>());
    openScanner();
    // The delegate is passed as a raw pointer; the test's shared pointer keeps the taker alive.
    scanner->setScanDelegate(taker.get());
    scan(kDoorCode);  // the operation is not looked at on this road
    ASSERT_EQ(taker->taken.size(), 1u);
    EXPECT_EQ(taker->taken[0], nlohmann::json::parse(kDoorCode));
    EXPECT_EQ(topScreen(), taker);
    EXPECT_TRUE(gateway.requests().empty());
}
