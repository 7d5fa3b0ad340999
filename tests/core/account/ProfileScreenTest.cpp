/*
 * Tests the profile screen: five rows built by UserProfileForm under a round portrait button, a
 * picker for the card type, and a save that sends QN_APP_USERINFO_CHANGE and then refreshes the
 * record through QN_APP_USER_INFO. SetUp serves a refreshed record with a new nickname, so a test
 * can tell when the stored record was replaced. Tests edit rows with retype and tap texts, then
 * check the sent body, the stored record, alerts, the progress overlay and the navigation stack.
 * The portrait path picks a library picture, scales it to 512 by 512 and sends it as JPEG base64
 * in 64-character CRLF lines.
 */
#include <algorithm>

#include "AccountScreenFixture.h"
#include "core/account/ChangePhoneViewController.h"
#include "core/account/PortraitImage.h"
#include "core/account/UserInfoDetailViewController.h"
#include "core/account/UserProfileForm.h"
#include "foundation/Digest.h"
#include "foundation/Log.h"
#include "media/ImagePickerController.h"
#include "media/PhotoLibrary.h"
#include "ui/ProgressHUD.h"
#include "web/ImageDecoder.h"

using testsupport::Reply;

namespace {

// Three by two pixels: wider than high, so the portrait is stretched.
ui::ImagePtr fixturePicture() {
    auto bitmap = std::make_shared<ui::Image::Bitmap>();
    bitmap->width = 3;
    bitmap->height = 2;
    // Six entries, one for each of the width times height pixels.
    bitmap->pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
    return ui::Image::fromBitmap(bitmap);
}

}  // namespace

class ProfileScreenTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        // The refreshed record differs from demoRecord only in its nickname, so
        // record()["user_name"] showing that nickname proves the refresh was stored.
        refreshed = demoRecord();
        refreshed["user_name"] = "新昵称";
        gateway.onService("QN_APP_USER_INFO", Reply::envelope(refreshed));
    }
    std::shared_ptr<UserInfoDetailViewController> open() {
        return push(std::make_shared<UserInfoDetailViewController>());
    }
    // Replaces a text row's field as a member would: tap, delete, type.
    void retype(int row, const std::string& text) {
        auto name = "userInfoField" + std::to_string(row);
        auto field = driver->findAs<ui::TextField>(name);
        ASSERT_TRUE(field.ok()) << field.error().reason;
        ASSERT_TRUE(driver->tap(field.value()).ok());
        while (!field.value()->text().empty()) ASSERT_TRUE(driver->deleteBackward().ok());
        ASSERT_TRUE(driver->typeKeys(text).ok());
    }
    bool overlayShown(const std::shared_ptr<ui::ViewController>& screen) {
        // True while any progress overlay is attached to the screen's view.
        return !ui::ProgressHUD::allFor(*screen->view()).empty();
    }
    nlohmann::json refreshed;
};

TEST_F(ProfileScreenTest, RowsShowTheRecordAndTheHeaderIsACircleOverTheTheme) {
    auto screen = open();
    EXPECT_EQ(driver->title(), "个人资料");
    std::vector<std::string> rows;
    for (int row = 0; row < 5; ++row) {
        auto cell = screen->userInfoTable->cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(cell) << row;
        // Each of the five rows is 52 pt tall.
        EXPECT_EQ(cell->frame().height(), 52);
    }
    EXPECT_EQ(screen->form().tableItemsArray(),
              (std::vector<std::string>{"昵称", "联系电话", "证件类型", "证件号", "邮箱"}));
    // The card type's code is shown by its label, and the other details come straight from the
    // record.
    EXPECT_EQ(screen->form().tableDetailMArray(),
              (std::vector<std::string>{"演示会员", "13800000000", "身份证", "110101199003071234",
                                        "demo@quorin.example"}));
    for (const char* shown : {"演示会员", "13800000000", "身份证", "demo@quorin.example", "保存"}) {
        EXPECT_TRUE(driver->findText(shown).ok()) << shown << "\n" << driver->screenAsText();
    }
    // 320 / 3.2 = 100 wide, centred in the 150 pt header.
    EXPECT_EQ(screen->userHeaderButton->frame(), ui::Rect(110, 25, 100, 100));
    // A radius of half the 100 pt width makes the button a circle.
    EXPECT_EQ(screen->userHeaderButton->cornerRadius(), 50);
    EXPECT_EQ(screen->userInfoTable->frame(), ui::Rect(0, 0, 320, 504));
    auto placeholder = screen->userHeaderButton->currentBackgroundImage();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->name(), "img-head_portrait-icon") << "no portrait in the record";
}

TEST_F(ProfileScreenTest, IdentityCardTypeOfTheRecordAndWhatASaveSends) {
    struct Case {
        const char* name;
        nlohmann::json type;  // null: the key is absent
        bool absent;
        const char* shown;
        const char* sent;
    };
    // Only PASSPORT is recognised besides the default. An absent, null, empty, unknown or non-text
    // type shows the ID-card label and sends ID_CARD.
    const Case cases[] = {
        {"absent", nullptr, true, "身份证", "ID_CARD"},
        {"null", nullptr, false, "身份证", "ID_CARD"},
        {"empty", "", false, "身份证", "ID_CARD"},
        {"passport", "PASSPORT", false, "护照", "PASSPORT"},
        {"unknown code", "DRIVING_LICENCE", false, "身份证", "ID_CARD"},
        {"number", 7, false, "身份证", "ID_CARD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = demoRecord();
        if (c.absent) {
            record.erase("identity_card_type");
        } else {
            record["identity_card_type"] = c.type;
        }
        UserProfileForm form(record);
        EXPECT_EQ(form.tableDetailMArray()[UserProfileForm::kCardType], c.shown);
        EXPECT_EQ(form.changeParameters("zh")["identity_card_type"], c.sent);
    }
}

TEST_F(ProfileScreenTest, SaveSendsTheNineKeysTrimmedAndPopsToTheRootAfterOk) {
    struct Case {
        const char* name;
        nlohmann::json userId;
    };
    // The test runs once with user_id as a number and once as text; the body keeps whichever JSON
    // type the record had.
    for (const auto& c : {Case{"number", 10001}, Case{"text", "10001"}}) {
        SCOPED_TRACE(c.name);
        auto withId = demoRecord();
        withId["user_id"] = c.userId;
        signIn(withId);
        gateway.onService("QN_APP_USERINFO_CHANGE", Reply::envelope("个人资料已保存"));
        auto screen = open();
        // The nickname is sent trimmed of its spaces and tab. A card number of one space is sent
        // as empty text with no check.
        retype(UserProfileForm::kNickname, "  新昵称\t");
        retype(UserProfileForm::kCardNumber, " ");
        tap("保存");
        auto sent = gateway.lastRequest("QN_APP_USERINFO_CHANGE");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->path, testsupport::FakeGateway::kOauthRoute);
        EXPECT_EQ(sent->header("oauth_token"), "member-token");
        const auto& body = sent->json;
        EXPECT_EQ(body["user_name"], "新昵称");
        EXPECT_EQ(body["phone"], "13800000000");
        // A profile save sends an empty verify_code.
        EXPECT_EQ(body["verify_code"], "");
        EXPECT_EQ(body["lang"], "zh");
        EXPECT_EQ(body["identity_card_type"], "ID_CARD");
        EXPECT_EQ(body["identity_card_number"], "") << "sent as typed, trimmed, unchecked";
        EXPECT_EQ(body["email"], "demo@quorin.example");
        EXPECT_EQ(body["user_id"], c.userId) << "the record's own JSON type";
        EXPECT_EQ(body["version"], "2.1");
        EXPECT_EQ(record()["user_name"], "新昵称") << "the record was refreshed";
        EXPECT_FALSE(overlayShown(screen));
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->message, "个人资料已保存");
        // The screen is popped only after the alert's OK.
        EXPECT_EQ(topScreen(), screen) << "still there until OK";
        ASSERT_TRUE(driver->answerAlert("OK").ok());
        settle();
        EXPECT_EQ(topScreen(), root);
        EXPECT_TRUE(signedIn()) << "a profile save keeps the member signed in";
    }
}

TEST_F(ProfileScreenTest, ABlankNicknameOrARecordWithoutUserIdSendsNothing) {
    auto screen = open();
    // A nickname of only spaces and tabs counts as blank once trimmed.
    retype(UserProfileForm::kNickname, " \t ");
    tap("保存");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"用户名不能为空"});
    navigation->popToRootViewController(false);
    settle();

    auto record = demoRecord();
    // With no user_id the save stops at an alert. The request count of zero covers both halves of
    // the test.
    record.erase("user_id");
    signIn(record);
    open();
    tap("保存");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"无法识别您的账号，请重新登录"});
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(ProfileScreenTest, WhatWasTypedInARowOutOfSightIsSaved) {
    // On a short screen the e-mail row lies below the visible part of the table.
    ui::Screen::main().setSize({320, 400});
    navigation = ui::NavigationController::make(root);
    window = ui::Window::make();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    driver = std::make_unique<driver::UiDriver>(window);
    gateway.onService("QN_APP_USERINFO_CHANGE", Reply::envelope("ok"));
    auto screen = open();
    auto& table = *screen->userInfoTable;
    EXPECT_FALSE(table.cellForRowAtIndexPath({0, UserProfileForm::kEmail}));
    // Scrolling the row into view gives it a cell and a field to type in.
    table.scrollToRow({0, UserProfileForm::kEmail}, ui::TableViewScrollPosition::Bottom, false);
    table.layoutIfNeeded();
    retype(UserProfileForm::kEmail, "new@quorin.example");
    // Return ends the editing before the row scrolls away again. The sent e-mail shows the text
    // outlived its cell.
    ASSERT_TRUE(driver->pressReturn().ok());
    table.setContentOffset({0, 0});
    table.layoutIfNeeded();
    EXPECT_FALSE(table.cellForRowAtIndexPath({0, UserProfileForm::kEmail})) << "out of sight";
    tap("保存");
    auto sent = gateway.lastRequest("QN_APP_USERINFO_CHANGE");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json["email"], "new@quorin.example");
}

TEST_F(ProfileScreenTest, ThePickerChangesTheTypeAtOnceAndTheSaveSendsIt) {
    gateway.onService("QN_APP_USERINFO_CHANGE", Reply::envelope("ok"));
    auto screen = open();
    tap("身份证");
    ASSERT_TRUE(screen->myPickerView);
    // The picker offers the two types in this order.
    EXPECT_EQ(screen->myPickerView->yourItems(), (std::vector<std::string>{"身份证", "护照"}));
    ASSERT_TRUE(driver->pick("护照").ok());
    tap("确定");
    EXPECT_TRUE(driver->findText("护照").ok()) << driver->screenAsText();
    // Confirming the picker changes the form's code at once, but nothing is sent until the save.
    EXPECT_EQ(screen->form().nowIdentityCardTypeCode(), "PASSPORT");
    EXPECT_EQ(gateway.requestCount(), 0u) << "nothing is sent until 保存";
    tap("保存");
    auto sent = gateway.lastRequest("QN_APP_USERINFO_CHANGE");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json["identity_card_type"], "PASSPORT");
}

TEST_F(ProfileScreenTest, ATapOnTheTypeOrPhoneRowEndsTheEditingFirst) {
    auto screen = open();
    auto field = driver->findAs<ui::TextField>("userInfoField0");
    ASSERT_TRUE(field.ok());
    ASSERT_TRUE(driver->tap(field.value()).ok());
    EXPECT_EQ(screen->nowEditingTextFiled, field.value());
    // Editing the nickname scrolls the table to offset 130 and locks scrolling.
    EXPECT_EQ(screen->userInfoTable->contentOffset(), (ui::Point{0, 130}));
    EXPECT_FALSE(screen->userInfoTable->isScrollEnabled());
    // Tapping the phone row ends the editing, restores offset 0 and scrolling, and then pushes the
    // change-phone screen.
    tapRow("13800000000");
    EXPECT_FALSE(field.value()->isEditing());
    EXPECT_FALSE(screen->nowEditingTextFiled);
    EXPECT_EQ(screen->userInfoTable->contentOffset(), (ui::Point{0, 0}));
    EXPECT_TRUE(screen->userInfoTable->isScrollEnabled());
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangePhoneViewController>(topScreen()));
}

TEST_F(ProfileScreenTest, RefusalsFailuresAndSilentSuccessesKeepTheScreen) {
    struct Case {
        const char* name;
        Reply change;
        Reply refresh;
        std::vector<std::string> alerts;
    };
    // Refusal code 1005 and a 502 each raise an alert. A save whose refresh returns null, and a
    // save with object results, show none. In every case the screen stays and the typed nickname
    // is kept.
    const Case cases[] = {
        {"refused", Reply::failure("1005"), Reply::envelope(), {"必填项为空或格式不正确"}},
        {"no answer",
         Reply::text("<h1>down</h1>", "text/html", 502),
         Reply::envelope(),
         {"无法读取服务器的回答"}},
        {"refresh fails", Reply::envelope("saved"), Reply::envelope(nullptr), {}},
        {"results not text", Reply::envelope(nlohmann::json::object()), Reply::envelope(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onService("QN_APP_USERINFO_CHANGE", c.change);
        gateway.onService("QN_APP_USER_INFO", c.refresh);
        auto screen = open();
        retype(UserProfileForm::kNickname, "改过的");
        tap("保存");
        EXPECT_EQ(drainAlerts(), c.alerts);
        EXPECT_FALSE(overlayShown(screen));
        EXPECT_EQ(topScreen(), screen);
        EXPECT_EQ(screen->form().tableDetailMArray()[0], "改过的") << "kept for another try";
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(ProfileScreenTest, ASaveAnsweredAfterTheScreenWentStillRefreshesTheRecord) {
    // The answer is delayed 0.05 s, so the screen is popped and released before it arrives.
    gateway.onService("QN_APP_USERINFO_CHANGE", Reply::envelope("saved").after(0.05));
    auto screen = open();
    ASSERT_TRUE(driver->tapText("保存").ok());
    navigation->popToRootViewController(false);
    std::weak_ptr<UserInfoDetailViewController> gone = screen;
    screen.reset();
    settle();
    // The screen is freed, yet the refresh still updated the record and the alert was still shown.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(record()["user_name"], "新昵称");
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"saved"}) << "the member is still told";
    EXPECT_EQ(topScreen(), root);
}

TEST_F(ProfileScreenTest, APickedPictureIsShownStretchedAndSentAsJpegInBase64Lines) {
    // The library holds one picture, which is tapped later by its name.
    media::PhotoLibrary::shared().setPhotos({{.name = "fixture.png", .image = fixturePicture()}});
    gateway.onService("QN_APP_USERINFO_ICON", Reply::envelope("头像已更新"));
    auto screen = open();
    tapNamed("userHeaderButton");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"从相册选择", "拍照", "取消"}));
    ASSERT_TRUE(driver->answerAlert("从相册选择").ok());
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<media::ImagePickerController>(topScreen()));
    tap("fixture.png");
    // Picking a picture dismisses the picker back to the profile screen.
    EXPECT_EQ(topScreen(), screen) << "the picker was dismissed";

    auto shown = screen->userHeaderButton->currentBackgroundImage();
    ASSERT_TRUE(shown && shown->bitmap());
    // The 3 by 2 picture is stretched to 512 by 512 without keeping its proportions.
    EXPECT_EQ(shown->bitmap()->width, 512);
    EXPECT_EQ(shown->bitmap()->height, 512);

    auto sent = gateway.lastRequest("QN_APP_USERINFO_ICON");
    ASSERT_TRUE(sent);
    // Here user_id goes as the record's number, not as text.
    EXPECT_EQ(sent->json["user_id"], 10001);
    std::string text = sent->json["img_binary"];
    std::string joined;
    size_t lines = 0;
    // The text is split on CRLF. Every line but the last must be exactly 64 characters and the
    // last at most 64. The lines are joined back together for decoding.
    for (size_t start = 0;;) {
        size_t end = text.find("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        ++lines;
        joined += line;
        if (end == std::string::npos) {
            EXPECT_LE(line.size(), 64u);
            break;
        }
        EXPECT_EQ(line.size(), 64u) << "line " << lines;
        start = end + 2;
    }
    // More than one line proves the text was wrapped.
    EXPECT_GT(lines, 1u);
    auto jpeg = foundation::Digest::base64Decode(joined);
    ASSERT_TRUE(jpeg);
    ASSERT_TRUE(web::ImageDecoder::isJpeg(*jpeg));
    auto decoded = web::ImageDecoder::decodeBitmap(*jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 512);
    EXPECT_EQ(decoded->height, 512);

    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"头像已更新"});
    EXPECT_EQ(topScreen(), screen) << "a new portrait stays on the screen";
    // The upload is followed by exactly one refresh of the record.
    EXPECT_EQ(gateway.requestsFor("QN_APP_USER_INFO").size(), 1u);
}

TEST_F(ProfileScreenTest, WithoutACameraTheCameraButtonOnlyLogs) {
    auto screen = open();
    tapNamed("userHeaderButton");
    // Capture starts after the sheet is shown, so it catches only what the camera choice logs.
    auto log = foundation::Log::capture();
    ASSERT_TRUE(driver->answerAlert("拍照").ok());
    settle();
    // Without a camera, the choice only logs and pushes no screen. Cancel also leaves the screen
    // as it was, and neither sends a request.
    EXPECT_TRUE(log.contains("该设备无摄像头"));
    EXPECT_EQ(topScreen(), screen);
    tapNamed("userHeaderButton");
    ASSERT_TRUE(driver->answerAlert("取消").ok());
    settle();
    EXPECT_EQ(topScreen(), screen);
    EXPECT_EQ(gateway.requestCount(), 0u);
}

TEST_F(ProfileScreenTest, APortraitInTheRecordLoadsFromTheGateway) {
    auto record = demoRecord();
    record["personal_img"] = "/static/uploads/portrait-10001-1.png";
    signIn(record);
    // The portrait path answers 404; the test checks only that the path was requested.
    gateway.onPath("/static/uploads/portrait-10001-1.png", Reply::empty(404));
    open();
    EXPECT_TRUE(gateway.lastRequestTo("/static/uploads/portrait-10001-1.png"));
}

TEST(PortraitImageTest, TheFixtureBecomes512SquareAndEncodesInCrLfLines) {
    auto portrait = PortraitImage::imageWithImageScaledToSize(*fixturePicture(), 512, 512);
    ASSERT_TRUE(portrait && portrait->bitmap());
    EXPECT_EQ(portrait->size(), (ui::Size{512, 512})) << "scale 1: points are pixels";
    auto text = PortraitImage::jpegBase64(*portrait);
    ASSERT_TRUE(text);
    // The first line break falls right after 64 characters: positions 64 and 65 hold CR and LF, so
    // the first '\n' is at 65.
    EXPECT_EQ(text->substr(64, 2), "\r\n");
    EXPECT_EQ(text->find('\n'), 65u);
    // A blank image has no pixels, so encoding gives no text.
    EXPECT_FALSE(PortraitImage::jpegBase64(*ui::Image::blank({5, 5}))) << "no pixels, no text";
}
