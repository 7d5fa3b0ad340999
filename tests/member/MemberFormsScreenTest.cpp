// The add-member form and the member's card: what they send, once, and what they show.
#include "DrawnText.h"
#include "MemberScreenFixture.h"
#include "member/company/My5TAddMembersViewController.h"
#include "member/company/My5TMemberManagementDetailViewController.h"
#include "ui/AlertQueue.h"
#include "ui/Screen.h"
#include "ui/TextField.h"

using nlohmann::json;
using testsupport::Reply;

class MemberFormsScreenTest : public MemberScreenFixture {
protected:
    // Each call pushes a newly made form, so every test starts from empty fields and the default
    // choices.
    std::shared_ptr<My5TAddMembersViewController> openForm() {
        return push(std::make_shared<My5TAddMembersViewController>());
    }
    // The record and the role are set before push, so anything the card builds when it is shown
    // can already read them.
    std::shared_ptr<My5TMemberManagementDetailViewController> openCard(json record, bool admin) {
        auto card = std::make_shared<My5TMemberManagementDetailViewController>();
        card->myDict = std::move(record);
        card->isAdmin = admin;
        return push(card);
    }
    // Fills the four text fields 0, 1, 2 and 4 with valid values and leaves field 3 untouched. The
    // phone 13812345678 passes the form's check, while 14012345678 in the first test does not.
    void fillForm() {
        ASSERT_TRUE(driver->type("addMemberField0", "李雷").ok());
        auto typed = driver->type("addMemberField1", "13812345678");
        // Only this step reports the driver's error and the whole screen text when it fails.
        ASSERT_TRUE(typed.ok()) << typed.error().describe() << "\n" << driver->screenAsText();
        ASSERT_TRUE(driver->type("addMemberField2", "li.lei@quorin.cn").ok());
        ASSERT_TRUE(driver->type("addMemberField4", "E12345678").ok());
    }
    // The shown alert as "title|message|buttons", answered with its first button.
    std::string takeAlert() {
        // Settling first lets an alert that appears after the tap be read. Answering with
        // buttons.front() means a two-button confirmation gets its first button, which is the
        // cancel in the removal test.
        settle();
        auto shown = alert();
        // The "(none)" marker lets the comparison report a missing alert instead of touching a
        // null pointer.
        if (!shown) return "(none)";
        // An alert with an empty title yields a string that starts with "|", as the removal
        // confirmation does.
        std::string text = shown->title + "|" + shown->message;
        for (const auto& button : shown->buttons) text += "|" + button;
        EXPECT_TRUE(driver->answerAlert(shown->buttons.front()).ok());
        settle();
        return text;
    }
};

// An empty form reports the missing name first. Once a name is in, the rejected phone is the only
// fault reported. Neither save reaches the gateway.
TEST_F(MemberFormsScreenTest, SaveShowsTheFirstFaultAndSendsNothing) {
    auto form = openForm();
    EXPECT_EQ(form->title(), "添加成员");
    ASSERT_TRUE(driver->tapText("保存").ok());
    EXPECT_EQ(takeAlert(), "提示|请填写姓名|好");
    ASSERT_TRUE(driver->type("addMemberField0", "李雷").ok());
    ASSERT_TRUE(driver->type("addMemberField1", "14012345678").ok());
    ASSERT_TRUE(driver->tapText("保存").ok());
    EXPECT_EQ(takeAlert(), "提示|请输入正确的手机号码|好");
    EXPECT_TRUE(gateway.requestsFor("QN_APP_MEMBER_ADD_CHANGE").empty());
}

TEST_F(MemberFormsScreenTest, ANewMemberIsSentOnceAndTheFormGoesBack) {
    // The add service answers with a success envelope for every request in this test.
    gateway.onService("QN_APP_MEMBER_ADD_CHANGE", Reply::envelope("成员已添加"));
    auto form = openForm();
    fillForm();
    // Tapping the type row opens a chooser. The picked entry decides the code that idenCodeString
    // returns and that the request carries.
    form->myTableView->tapRow({0, My5TAddMembersViewController::kTypeRow});
    settle();
    pick("护照");
    EXPECT_EQ(form->idenCodeString(), "PASSPORT");
    // The administrator switch turns member_level to "1". The refusal test leaves it alone and
    // sends "0".
    ASSERT_TRUE(driver->tap("setAdministratorSwitch").ok());

    // isSaving is already true right after the first tap. The two further taps, one through the
    // driver and one through the fixture, must not send a second request.
    ASSERT_TRUE(driver->tapText("保存").ok());
    EXPECT_TRUE(form->isSaving());
    ASSERT_TRUE(driver->tapText("保存").ok());
    tap("保存");
    auto sent = gateway.requestsFor("QN_APP_MEMBER_ADD_CHANGE");
    ASSERT_EQ(sent.size(), 1u) << "taps while the member is being added send nothing";
    // The body holds the signed-in user_id as a number, the token, the typed fields, the picked
    // type and an empty member_id for a new member.
    EXPECT_EQ(sent[0].json, (json{{"device_type", "PHONE"},
                                  {"version", "2.1"},
                                  {"user_id", 10001},
                                  {"oauth_token", "member-token"},
                                  {"member_name", "李雷"},
                                  {"phone", "13812345678"},
                                  {"member_level", "1"},
                                  {"email", "li.lei@quorin.cn"},
                                  {"identity_card_no", "E12345678"},
                                  {"identity_card_type", "PASSPORT"},
                                  {"member_id", ""},
                                  {"service_code", "QN_APP_MEMBER_ADD_CHANGE"},
                                  {"language", "zh_CN"}}));
    // The token also travels as a request header, besides the body field.
    EXPECT_EQ(sent[0].header("oauth_token"), "member-token");
    // On acceptance the form pops itself, leaving root on top.
    EXPECT_EQ(topScreen(), root) << "accepted, the form goes back";
}

TEST_F(MemberFormsScreenTest, ARefusalKeepsTheFormFilledAndSaveWorksAgain) {
    // Every add request is refused with code 3001 until the handler is replaced below.
    gateway.onService("QN_APP_MEMBER_ADD_CHANGE", Reply::failure("3001"));
    auto form = openForm();
    fillForm();
    ASSERT_TRUE(driver->tapText("保存").ok());
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"您没有权限进行此操作"});
    // After a refusal isSaving is cleared and the form stays on top with its fields kept, so Save
    // can be pressed again.
    EXPECT_FALSE(form->isSaving());
    EXPECT_EQ(topScreen(), form);
    // With no type picked and the switch untouched, the request defaults to ID_CARD and member
    // level "0".
    EXPECT_EQ(gateway.lastRequest("QN_APP_MEMBER_ADD_CHANGE")->json["identity_card_type"],
              "ID_CARD")
        << "without a choice, the identity card";
    EXPECT_EQ(gateway.lastRequest("QN_APP_MEMBER_ADD_CHANGE")->json["member_level"], "0");

    // A 500 reply with no body still produces exactly one alert. It also proves the second save
    // went out (two requests) and that saving ends again.
    gateway.onService("QN_APP_MEMBER_ADD_CHANGE", Reply::empty(500));
    ASSERT_TRUE(driver->tapText("保存").ok());
    EXPECT_EQ(drainAlerts().size(), 1u);
    EXPECT_EQ(gateway.requestsFor("QN_APP_MEMBER_ADD_CHANGE").size(), 2u);
    EXPECT_FALSE(form->isSaving());
}

TEST_F(MemberFormsScreenTest, OnlyAnAdministratorLookingAtAnotherMemberGetsTheRemoveButton) {
    struct Case {
        bool admin;
        json record;
        bool offered;
    };
    // The remove button is offered only when an administrator views a record whose is_myself is
    // "N", whatever that record's member_level.
    const Case cases[] = {
        {false, member("M1002", "N", "0"), false}, {false, member("M1003", "N", "1"), false},
        {false, member("M1001", "Y", "0"), false}, {true, member("M1002", "N", "0"), true},
        {true, member("M1003", "N", "1"), true},   {true, member("M1001", "Y", "1"), false},
    };
    for (const auto& c : cases) {
        auto card = openCard(c.record, c.admin);
        // The remove action is the right bar button item, so its presence alone is what the case
        // checks.
        auto item = card->navigationItem().rightBarButtonItem();
        EXPECT_EQ(item != nullptr, c.offered) << c.admin << " " << c.record.dump();
        if (item) {
            EXPECT_EQ(item->title(), "删除成员");
        }
        // Popping back to root between cases makes each card a new push with its own record.
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(MemberFormsScreenTest, TheCardShowsCaptionsAloneForMissingValuesAndNeverNull) {
    json record = member("M1009", "N", "0");
    // The name and phone are JSON nulls, the email key is absent and only the identity number
    // holds a value.
    record["member_name"] = nullptr;
    record["phone"] = nullptr;
    record.erase("email");
    record["identity_card_no"] = "110101199003071234";
    auto card = openCard(record, true);
    // The card's title is the member's name, as the removal test shows, so a null name gives an
    // empty title.
    EXPECT_EQ(card->title(), "");
    // The name line shows nothing at all, while the phone and email lines below keep their
    // captions with no value.
    EXPECT_EQ(card->detailView->nameLable->text(), "");
    EXPECT_EQ(card->detailView->telephoneLable->text(), "手机号码");
    EXPECT_EQ(card->detailView->emailLable->text(), "邮箱");
    // A present value follows its caption after two spaces.
    EXPECT_EQ(card->detailView->certificateNumLable->text(), "证件号码  110101199003071234");
    // No visible text anywhere on the card may contain the word null.
    for (const auto& text : driver->visibleTexts()) {
        EXPECT_EQ(text.find("null"), std::string::npos) << text;
    }
}

TEST_F(MemberFormsScreenTest, RemovalAsksFirstSendsOnceAndGoesBack) {
    gateway.onService("QN_APP_MEMBER_REMOVE", Reply::envelope("成员已移除"));
    auto card = openCard(member("M1002", "N", "0"), true);
    // The title comes from member() building the name from the id when no name is given.
    EXPECT_EQ(card->title(), "成员M1002");

    ASSERT_TRUE(driver->tapText("删除成员").ok());
    // The confirmation has an empty title and two buttons. takeAlert answers the first one, the
    // cancel, so nothing is sent.
    EXPECT_EQ(takeAlert(), "|确定要删除该成员吗？|取消|确定");
    EXPECT_TRUE(gateway.requestsFor("QN_APP_MEMBER_REMOVE").empty()) << "cancel sends nothing";

    // Two confirmations answered before the first removal is back.
    card->rightButtonAction();
    card->rightButtonAction();
    auto& queue = ui::AlertQueue::shared();
    queue.current()->dismissWithButton(1);
    EXPECT_TRUE(card->isRemoving());
    // If a second confirmation is still queued, it is confirmed while the first removal is
    // running. The third rightButtonAction comes during that time too, and none of these may add a
    // request.
    if (auto second = queue.current()) second->dismissWithButton(1);
    card->rightButtonAction();
    settle();
    ASSERT_EQ(gateway.requestsFor("QN_APP_MEMBER_REMOVE").size(), 1u);
    auto removal = gateway.lastRequest("QN_APP_MEMBER_REMOVE");
    const json& body = removal->json;
    // The body names the card's member_id and the signed-in user, with the token.
    EXPECT_EQ(body["member_id"], "M1002");
    EXPECT_EQ(body["user_id"], 10001);
    EXPECT_EQ(body["oauth_token"], "member-token");
    // A successful removal pops the card back to root.
    EXPECT_EQ(topScreen(), root);
}

TEST_F(MemberFormsScreenTest, ARefusedRemovalKeepsTheCardAndLetsTheMemberTryAgain) {
    gateway.onService("QN_APP_MEMBER_REMOVE", Reply::failure("2001"));
    auto card = openCard(member("M1002", "N", "0"), true);
    // removeUser skips the confirmation and sends at once.
    card->removeUser();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"记录不存在"});
    EXPECT_EQ(topScreen(), card);
    // isRemoving clears after a refusal, so the 500 attempt below really goes out, which the count
    // of two requests shows.
    EXPECT_FALSE(card->isRemoving());
    gateway.onService("QN_APP_MEMBER_REMOVE", Reply::empty(500));
    card->removeUser();
    EXPECT_EQ(drainAlerts().size(), 1u);
    EXPECT_EQ(gateway.requestsFor("QN_APP_MEMBER_REMOVE").size(), 2u);
}

TEST_F(MemberFormsScreenTest, TheFieldsPlaceholdersAreBoldAndTheirTextsKeepOffTheBorders) {
    // One narrow and one wide screen size. A new form is pushed and laid out for each size.
    for (ui::Size phone : {ui::Size{320, 568}, ui::Size{414, 896}}) {
        SCOPED_TRACE(std::to_string(int(phone.width)));
        ui::Screen::main().setSize(phone);
        auto form = openForm();
        window->layoutIfNeeded();
        for (int row : {0, 1, 2, 4}) {
            SCOPED_TRACE("row " + std::to_string(row));
            auto field = std::dynamic_pointer_cast<ui::TextField>(
                form->view()->findByName("addMemberField" + std::to_string(row)));
            ASSERT_TRUE(field);
            // Both the placeholder and the typed text use the bold 14 pt font.
            EXPECT_EQ(field->placeholderFont(), ui::Font::bold(14));
            EXPECT_EQ(field->displayFont(), ui::Font::bold(14));
            // Inside the 1 pt border with room to spare, and the placeholder wholly inside.
            ui::Rect room = field->textRect();
            // The editable area keeps at least 4 pt from each side of the field's bounds.
            EXPECT_GE(room.x(), 4);
            EXPECT_LE(room.maxX(), field->bounds().width() - 4);
            auto drawn = drawntext::textOf(*field);
            ASSERT_TRUE(drawn);
            ui::Rect line = drawn->lines.front();
            // The 0.01 tolerance absorbs floating-point rounding when the first drawn line is
            // compared with the room it was drawn into.
            EXPECT_GE(line.x(), drawn->room.x() - 0.01);
            EXPECT_LE(line.maxX(), drawn->room.maxX() + 0.01) << field->placeholder() << " cut";
            // The name field edits at once: its caret stands right of the placeholder, inside.
            if (row == 0) {
                // The name field is already editing when the form opens. The caret must sit at or
                // past the end of the measured text, and the caret plus kCaretWidth must still fit
                // inside textRect.
                ASSERT_TRUE(field->isEditing());
                double width = ui::TextMeasurer::current().lineWidth(field->displayText(),
                                                                     field->displayFont());
                auto placed = field->placeText(width);
                EXPECT_GE(placed.caretX, placed.x + width - 0.01);
                EXPECT_LE(placed.caretX + ui::TextField::kCaretWidth, room.maxX() + 0.01);
            }
        }
        // Popping without animation returns to root, so the next size starts from the same stack.
        navigation->popViewController(false);
        settle();
    }
}
