// What order submission decides without its views: the booker's rows and their checks, the
// amounts of each payment plan, the invoice and the order parameters of both variants.
#include "CoreFixture.h"
#include "core/cache/StationProductType.h"
#include "orders/submit/OrderParameters.h"

using nlohmann::json;

namespace {

// The member's record each form here starts from: a person's rows take the name, identity number,
// account as phone and e-mail, and the company's name row takes company_name.
const json kUser = {{"user_id", "U1001"},         {"user_name", "张三"},
                    {"company_name", "星河互动"}, {"identity_card_number", "110101199001011234"},
                    {"account", "13800000000"},   {"email", "zhang@example.com"}};

// One list serves both kinds: the form gives BUSINESS_LICENSE to the company and the other codes
// to the person.
const json kIdentityTypes =
    json::array({{{"dic_code", "ID_CARD"}, {"dic_desc", "身份证"}},
                 {{"dic_code", "PASSPORT"}, {"dic_desc", "护照"}},
                 {{"dic_code", "BUSINESS_LICENSE"}, {"dic_desc", "营业执照"}}});
// Once these are loaded, the first entry, NORMAL, is sent until another label is chosen.
const json kInvoiceTypes = json::array({{{"dic_code", "NORMAL"}, {"dic_desc", "普通发票"}},
                                        {{"dic_code", "SPECIAL"}, {"dic_desc", "增值税专用发票"}}});

}  // namespace

class OrderFormTest : public CoreFixture {
protected:
    // A person's form with identity types loaded, so every row passes; without setIdentityTypes
    // the identity type row stays empty and the check fails.
    OrderContactForm filledForm() {
        OrderContactForm form(kUser);
        form.setIdentityTypes(kIdentityTypes);
        return form;
    }
};

TEST_F(OrderFormTest, RowsAreCheckedInOrderAndTheFirstFailureIsSaid) {
    struct Case {
        const char* name;
        int row;
        const char* value;
        std::optional<std::string> message;
    };
    // Rows are 1 name, 2 identity type, 3 identity number, 4 the hidden period, 5 phone and 6
    // e-mail. An empty row gives the completion message before any format check. The phone check
    // counts characters, so 10 and 12 fail and 11 passes even with a letter. An address needs one
    // @, a dot after it and no blank.
    const Case cases[] = {
        {"all filled", 0, "", std::nullopt},
        {"no name", 1, "", "请完善信息"},
        {"no identity number", 3, "", "请完善信息"},
        {"phone of 10", 5, "1380000000", "请输入正确的手机号码"},
        {"phone of 12", 5, "138000000000", "请输入正确的手机号码"},
        {"letters in a phone of 11", 5, "1380000000a", std::nullopt},
        {"no phone", 5, "", "请完善信息"},
        {"no e-mail", 6, "", "请完善信息"},
        {"no dot after the @", 6, "zhang@example", "请输入正确的邮件地址"},
        {"two @", 6, "a@b@c.d", "请输入正确的邮件地址"},
        {"blank in the address", 6, "zh ang@example.com", "请输入正确的邮件地址"},
        {"underscores and dashes", 6, "a_b-c@d-e_f.g.h", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderContactForm form = filledForm();
        if (c.row) form.changeInsertTextFiledText(c.value, c.row);
        EXPECT_EQ(form.checkTextFieldEnterIsSuitable(), c.message);
    }
    // Rows are taken in their order: with a short phone and a bad address, the phone is said.
    OrderContactForm form = filledForm();
    form.changeInsertTextFiledText("138", 5);
    form.changeInsertTextFiledText("x", 6);
    EXPECT_EQ(form.checkTextFieldEnterIsSuitable(), "请输入正确的手机号码");
}

TEST_F(OrderFormTest, NothingPassesBeforeTheIdentityTypesAreKnown) {
    OrderContactForm form(kUser);
    // Row 2 shows the chosen type's label, which stays empty until types are loaded.
    EXPECT_EQ(form.value(2), "");
    EXPECT_EQ(form.checkTextFieldEnterIsSuitable(), "请完善信息");
    form.setIdentityTypes(kIdentityTypes);
    EXPECT_EQ(form.checkTextFieldEnterIsSuitable(), std::nullopt);
    EXPECT_EQ(form.value(4), "0") << "a person's hidden row";
}

TEST_F(OrderFormTest, EachKindKeepsItsOwnRowsAndIdentityTypes) {
    OrderContactForm form = filledForm();
    // The person's list leaves out the business licence, which is kept for the company.
    EXPECT_EQ(form.idTypeArray(), (std::vector<std::string>{"身份证", "护照"}));
    // Index 1 of the person's list is the passport, so the code sent becomes PASSPORT.
    form.chooseIdentityType(1);
    form.changeInsertTextFiledText("李四", 1);
    EXPECT_EQ(form.identityTypeCode(), "PASSPORT");

    // Switching kind swaps every row: the name comes from company_name, the only identity type is
    // the company's, the number row is empty and row 4 becomes the contact.
    form.changeKind(OrderContactForm::Kind::Company);
    EXPECT_EQ(form.section0CellTitleArray()[4], "联系人");
    EXPECT_EQ(form.value(1), "星河互动");
    EXPECT_EQ(form.value(2), "营业执照");
    EXPECT_EQ(form.idTypeArray(), std::vector<std::string>{"营业执照"});
    EXPECT_EQ(form.identityTypeCode(), "BUSINESS_LICENSE");
    EXPECT_EQ(form.checkTextFieldEnterIsSuitable(), "请完善信息") << "the company's number";

    // The first report after a switch belonged to the kind before it: dropped.
    form.changeInsertTextFiledText("late", 3);
    EXPECT_EQ(form.value(3), "");
    // Reports are taken again only after beginChangeTextField, so the two rows below land in the
    // company's rows.
    form.beginChangeTextField();
    form.changeInsertTextFiledText("91110000MA00000000", 3);
    form.changeInsertTextFiledText("王五", 4);
    EXPECT_EQ(form.checkTextFieldEnterIsSuitable(), std::nullopt);

    // Switching back brings the person's rows as they were left: the typed name, the passport, and
    // row 4 hidden again with its "0".
    form.changeKind(OrderContactForm::Kind::Person);
    EXPECT_EQ(form.value(1), "李四");
    EXPECT_EQ(form.value(2), "护照");
    EXPECT_EQ(form.value(4), "0");
    EXPECT_TRUE(form.isRowHidden(4));
}

TEST_F(OrderFormTest, AKindWithoutIdentityTypesKeepsItsRowEmpty) {
    OrderContactForm form(kUser);
    // Entries whose dic_code is a number or missing are left out of both lists, so only the
    // identity card remains for the person and the company has none.
    form.setIdentityTypes(json::array({{{"dic_code", "ID_CARD"}, {"dic_desc", "身份证"}},
                                       {{"dic_code", 7}, {"dic_desc", "号码"}},
                                       {{"dic_desc", "无代码"}}}));
    EXPECT_EQ(form.idTypeArray(), std::vector<std::string>{"身份证"});
    form.changeKind(OrderContactForm::Kind::Company);
    EXPECT_TRUE(form.idTypeArray().empty());
    EXPECT_EQ(form.value(2), "");
    // A value that is not an array is taken without failing and leaves no identity type code.
    form.setIdentityTypes(json("not a list"));
    EXPECT_EQ(form.identityTypeCode(), "");
}

TEST_F(OrderFormTest, AmountsAreWorkedInCentsForEachPlan) {
    // The rent of 1000000 cents over 3 months is part of the total of 1250000; the 250000 left
    // over is paid with the first month.
    BookingSnapshot lease{
        .stationProductType = OpenStation, .bookStationMonths = 3, .totalRentCents = 1000000};
    PaymentPlan plan(1250000, lease);
    EXPECT_EQ(PaymentPlan::yen(plan.amountCents()), "¥12500.00");
    // Index 1 pays by the month. The expected amounts fit later months paying the whole yuan of
    // the split, 3333, and the first month paying the rest of the rent, 10000 - 2 × 3333 = 3334,
    // plus the 2500 outside the rent: ¥5834.00. The monthly rent shown, ¥3333.33, is the split to
    // the cent.
    plan.choose(1);
    EXPECT_EQ(PaymentPlan::yen(plan.amountCents()), "¥5834.00");
    EXPECT_EQ(PaymentPlan::yen(plan.monthlyRentCents()), "¥3333.33");
    plan.choose(0);
    EXPECT_EQ(PaymentPlan::yen(plan.amountCents()), "¥12500.00");

    struct Case {
        int64_t total, rent, months;
        const char* oneOff;
        const char* firstMonth;
    };
    // Rent equals total here, so the first month is the rent minus the later months' whole yuan:
    // 131072.01 - 65536 = 65536.01, 12345678.90 - 5 × 2057613 = 2057613.90, and 10000.50 - 2 ×
    // 3333 = 3334.50.
    const Case cases[] = {
        // Amounts a single-precision number cannot hold to the cent.
        {13107201, 13107201, 2, "¥131072.01", "¥65536.01"},
        {1234567890, 1234567890, 6, "¥12345678.90", "¥2057613.90"},
        // A rent with cents: the first month takes them.
        {1000050, 1000050, 3, "¥10000.50", "¥3334.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oneOff);
        PaymentPlan p(c.total, {.stationProductType = OfficeRoom,
                                .bookStationMonths = c.months,
                                .totalRentCents = c.rent});
        EXPECT_EQ(PaymentPlan::yen(p.amountCents()), c.oneOff);
        p.choose(1);
        EXPECT_EQ(PaymentPlan::yen(p.amountCents()), c.firstMonth);
    }
}

TEST_F(OrderFormTest, OnlyALeaseOfMoreThanAMonthIsPaidByTheMonth) {
    struct Case {
        int32_t type;
        int64_t months;
        bool monthly;
    };
    // Only a lease of more than one month pays by the month here. The temporary desk and the
    // meeting room do not, whatever their months, and type 0 over 3 months is expected to.
    for (const Case& c :
         {Case{OpenStation, 2, true}, Case{OfficeRoom, 12, true}, Case{OpenStation, 1, false},
          Case{TempOffice, 3, false}, Case{MeetingRoom, 3, false}, Case{0, 3, true}}) {
        BookingSnapshot booking{.stationProductType = c.type, .bookStationMonths = c.months};
        EXPECT_EQ(booking.canPayByMonth(), c.monthly) << c.type << " " << c.months;
        PaymentPlan plan(100, booking);
        // Choosing index 1 gives installments only where canPayByMonth allows it; otherwise the
        // plan stays one-off.
        plan.choose(1);
        EXPECT_EQ(plan.isInstallments(), c.monthly);
    }
}

TEST_F(OrderFormTest, TheInvoiceShowsAndSendsTheTypeChosen) {
    InvoiceChoice invoice;
    EXPECT_EQ(invoice.invoiceTypeSent(), "");
    invoice.setNeedInvoice(true);
    EXPECT_EQ(invoice.invoiceTypeSent(), "") << "no types yet";
    invoice.setInvoiceTypes(kInvoiceTypes);
    // Once the types arrive the first one counts as chosen, so NORMAL is sent without a pick.
    EXPECT_EQ(invoice.invoiceTypeSent(), "NORMAL");
    invoice.invoiceTypeChanged("增值税专用发票");
    invoice.setNeedInvoice(false);
    EXPECT_EQ(invoice.invoiceFlag(), "N");
    // Turning the invoice off sends no type but keeps the chosen one; turning it on again shows
    // that type and sends it.
    EXPECT_EQ(invoice.invoiceTypeSent(), "");
    invoice.setNeedInvoice(true);
    EXPECT_EQ(invoice.nowInvoiceTypeLabel(), "增值税专用发票");
    EXPECT_EQ(invoice.invoiceTypeSent(), "SPECIAL");
    invoice.invoiceTypeChanged("没有的类型");
    EXPECT_EQ(invoice.invoiceTypeSent(), "SPECIAL");
}

TEST_F(OrderFormTest, ParametersOfBothVariants) {
    // product_id 12 is a number among texts, and all three ids are joined as text into
    // workbench_id.
    BookedOrderData booking{
        .orderRows = {{{"project_id", "P1101"}, {"product_id", "11"}},
                      {{"project_id", "P1101"}, {"product_id", 12}},
                      {{"project_id", "P1101"}, {"product_id", "13"}}},
        .totalPriceCents = 1250000,
        .checkDateDictionary = {"2026-03-11", "2026-06-10"},
    };
    BookingSnapshot snapshot{
        .stationProductType = OpenStation, .bookStationMonths = 3, .totalRentCents = 1000000};
    OrderContactForm contact = filledForm();
    InvoiceChoice invoice;
    invoice.setInvoiceTypes(kInvoiceTypes);
    PaymentPlan plan(booking.totalPriceCents, snapshot);
    plan.choose(1);
    std::string shown = PaymentPlan::yen(plan.amountCents());
    std::optional<json> user = kUser;
    // make reads contact, invoice and plan when it is called, so the changes made after this line
    // show in the later parameters.
    OrderParameters parameters{booking, snapshot, contact, invoice, plan, shown, user};

    // These fields are shared by both variants. The contract adds project_id from the rows,
    // user_id from the member and the shown amount; the order adds the number of periods, the 3
    // months.
    json common = {{"checkin_date", "2026-03-11"},
                   {"checkout_date", "2026-06-10"},
                   {"temp", "N"},
                   {"order_category", "HOUSE_OR_STATION"},
                   {"workbench_id", "11,12,13"},
                   {"customer", "张三"},
                   {"identity_type", "ID_CARD"},
                   {"identity_no", "110101199001011234"},
                   {"identity_period", "0"},
                   {"company_contacts", ""},
                   {"phone", "13800000000"},
                   {"email", "zhang@example.com"},
                   {"invoice", "N"},
                   {"invoice_type", ""},
                   {"payment_period_type", "INSTALLMENT"}};
    json contract = common;
    contract.update({{"project_id", "P1101"}, {"user_id", "U1001"}, {"order_amount", "¥5834.00"}});
    json order = common;
    order["payment_period_number"] = "3";
    EXPECT_EQ(parameters.make(OrderParameters::Variant::Contract), contract);
    EXPECT_EQ(parameters.make(OrderParameters::Variant::Order), order);

    // A company with an invoice, paying at once.
    contact.changeKind(OrderContactForm::Kind::Company);
    // The first report after the switch is dropped, so this reopens the fields before the contact
    // is typed into row 4.
    contact.beginChangeTextField();
    contact.changeInsertTextFiledText("王五", 4);
    invoice.setNeedInvoice(true);
    plan.choose(0);
    json sent = parameters.make(OrderParameters::Variant::Order);
    EXPECT_EQ(sent["customer"], "星河互动");
    EXPECT_EQ(sent["identity_type"], "BUSINESS_LICENSE");
    // A company has no period, so identity_period goes out empty instead of "0".
    EXPECT_EQ(sent["identity_period"], "");
    EXPECT_EQ(sent["company_contacts"], "王五");
    EXPECT_EQ(sent["invoice"], "Y");
    EXPECT_EQ(sent["invoice_type"], "NORMAL");
    EXPECT_EQ(sent["payment_period_type"], "ALL");
    EXPECT_EQ(sent["payment_period_number"], "1");
}

TEST_F(OrderFormTest, AMeetingRoomSendsItsRoomAsItWasGiven) {
    BookedOrderData booking{
        .orderRows = {{{"project_id", 1101}, {"conference_id", 110102}, {"pay_amount", "240.00"}}},
        .totalPriceCents = 24000,
        .checkDateDictionary = {"2026-03-12 15:00", "2026-03-12 17:00"},
    };
    BookingSnapshot snapshot{.stationProductType = MeetingRoom};
    OrderContactForm contact = filledForm();
    InvoiceChoice invoice;
    PaymentPlan plan(booking.totalPriceCents, snapshot);
    std::string shown = PaymentPlan::yen(plan.amountCents());
    std::optional<json> signedOut;
    OrderParameters parameters{booking, snapshot, contact, invoice, plan, shown, signedOut};
    json contract = parameters.make(OrderParameters::Variant::Contract);
    EXPECT_EQ(contract["workbench_id"], 110102);
    EXPECT_EQ(contract["project_id"], 1101);
    EXPECT_EQ(contract["order_category"], "MEETING_ROOM");
    // A meeting room goes out as temp Y under MEETING_ROOM, its dates keep their times, and with
    // no member signed in user_id is empty.
    EXPECT_EQ(contract["temp"], "Y");
    EXPECT_EQ(contract["user_id"], "");
    EXPECT_EQ(contract["checkin_date"], "2026-03-12 15:00");
    EXPECT_EQ(parameters.make(OrderParameters::Variant::Order)["payment_period_number"], "1");
}
