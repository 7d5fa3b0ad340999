// The add-member form's rules: one message, for the first fault, in the order of the form.
#include <gtest/gtest.h>

#include "member/company/AddMemberForm.h"

using AddMemberForm::Input;

namespace {

// Checks the add-member form's validation: problem() gives at most one message, the one for the
// earliest failing field in form order, and nullopt when nothing fails. valid() builds a fully
// filled input, and with() copies it and applies one change, so each case differs from a passing
// form in a single field. Separate tables pin the accepted mobile prefixes, the e-mail ending and
// the fixed order of identity types.
Input valid() {
    return {.name = "李雷",
            .phone = "13812345678",
            .email = "li.lei@example.com",
            .cardTypeText = "身份证",
            .cardNumber = "110101199003071234"};
}

template <class Change>
Input with(Change change) {
    Input input = valid();
    change(input);
    return input;
}

}  // namespace

TEST(AddMemberFormTest, TheFirstFaultInTheFormsOrderIsTheOneMessage) {
    struct Case {
        const char* what;
        Input input;
        std::optional<std::string> message;
    };
    // An empty name outranks everything else. With only a name, both an empty phone and an e-mail
    // of "x" give the contact message rather than an e-mail message, so contact is judged as a
    // pair before either format. A card number of one space passes, so the number is only tested
    // for emptiness and is not trimmed.
    const Case cases[] = {
        {"everything empty", Input{}, "请填写姓名"},
        {"name only, phone and e-mail empty", Input{.name = "李雷"}, "请输入联系方式"},
        {"name only, e-mail invalid", Input{.name = "李雷", .email = "x"}, "请输入联系方式"},
        {"ten digits", with([](Input& i) { i.phone = "1381234567"; }), "请输入正确的手机号码"},
        {"e-mail empty", with([](Input& i) { i.email = ""; }), "请输入新成员的邮箱"},
        {"e-mail without a dot after @", with([](Input& i) { i.email = "a@example"; }),
         "请输入正确的邮箱"},
        {"type empty", with([](Input& i) { i.cardTypeText = ""; }), "没有证件类型"},
        {"number empty", with([](Input& i) { i.cardNumber = ""; }), "请输入证件号码"},
        {"blanks are text", with([](Input& i) { i.cardNumber = " "; }), std::nullopt},
        {"all there", valid(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddMemberForm::problem(c.input), c.message) << c.what;
    }
}

TEST(AddMemberFormTest, MobileNumbersOfTheKnownPrefixesOnly) {
    struct Case {
        const char* number;
        bool valid;
    };
    // Accepted prefixes here are 134, 138, 139, 150, 182 and 189. 140, 154, 170 and 181 are
    // rejected. Ten or twelve digits, a trailing letter, a leading plus or space and the empty
    // string all fail, so the whole text must be exactly eleven digits.
    const Case cases[] = {
        {"13800000000", true},     {"13900000002", true},   {"15012345678", true},
        {"18212345678", true},     {"18912345678", true},   {"13412345678", true},
        {"1381234567", false},     {"138123456789", false}, {"23812345678", false},
        {"14012345678", false},    {"15412345678", false},  {"17012345678", false},
        {"18112345678", false},    {"1381234567x", false},  {"", false},
        {"+8613812345678", false}, {" 13812345678", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddMemberForm::isMobileNumber(c.number), c.valid) << c.number;
    }
}

TEST(AddMemberFormTest, EmailAddressesEndInTwoToFourLetters) {
    struct Case {
        std::string address;
        bool valid;
    };
    // The last label must be two to four letters: "cn", "com" and "info" pass, while "c", "museum"
    // and a bare "example" fail. An empty local part, inner or trailing blanks, and a
    // 300-character local part are also refused.
    const Case cases[] = {
        {"demo@quorin.example", false},  // seven letters after the last dot
        {"demo@quorin.cn", true},
        {"first.last+tag@mail.example.com", true},
        {"a@b.info", true},
        {"a@b.c", false},
        {"a@b.museum", false},
        {"a@example", false},
        {"@example.com", false},
        {"a b@example.com", false},
        {"a@b.com ", false},
        {std::string(300, 'a') + "@example.com", false},
    };
    for (const auto& c : cases) {
        // The message is cut to 40 characters so the 300-character case prints a readable failure.
        EXPECT_EQ(AddMemberForm::isValidateEmail(c.address), c.valid) << c.address.substr(0, 40);
    }
}

TEST(AddMemberFormTest, TheIdentityCardComesFirstThenThePassport) {
    const auto& types = AddMemberForm::identityTypes();
    // ASSERT stops the test before indexing if the list has the wrong length.
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].code, "ID_CARD");
    EXPECT_EQ(types[0].text, "身份证");
    EXPECT_EQ(types[1].code, "PASSPORT");
    EXPECT_EQ(types[1].text, "护照");
}
