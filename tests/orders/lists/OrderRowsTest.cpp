// The order rows, the detail's rows and the pay-way page's rows drawn from records.
#include <gtest/gtest.h>

#include "OrderListsSupport.h"
#include "ScreenFixture.h"
#include "orders/lists/MemberOrderRecord.h"
#include "orders/lists/MyQNOrderTableViewCell.h"
#include "orders/lists/MyQNOrderUnpaidTableViewCell.h"
#include "orders/lists/OrderDetailRows.h"
#include "orders/lists/PayWayRows.h"

using namespace orderlists;

namespace {

// This builds a status list from the given rows, using the three kStatuses entries when none are
// passed.
OrderStatusList statusList(json rows = kStatuses) {
    OrderStatusList list;
    list.setRows(rows);
    return list;
}

}  // namespace

// The rows need the texts and the screen width of a running app.
class OrderRowsTest : public ScreenFixture {};

TEST_F(OrderRowsTest, ARowShowsItsRecord) {
    struct Case {
        const char* name;
        json changes;
        bool meeting;
        std::string number, status, place, amount, count, period;
    };
    // Each case's changes are merged into order("A") with update(), so a case lists only the keys
    // it alters.
    const Case cases[] = {
        {"an office", json::object(), false, "订单号 NO-A", "待支付",
         "望京中心.北京市朝阳区望京街10号", "￥350.50", "2 人", "2026/05/03-2026/05/03"},
        {"a meeting room", json::object(), true, "订单号 NO-A", "待支付",
         "望京中心.北京市朝阳区望京街10号", "￥350.50", "2 人",
         "2026/05/03/09:00-2026/05/03/11:00"},
        {"amounts as sent",
         {{"order_amount", 350}},
         false,
         "订单号 NO-A",
         "待支付",
         "望京中心.北京市朝阳区望京街10号",
         "￥350",
         "2 人",
         "2026/05/03-2026/05/03"},
        {"a half",
         {{"order_amount", 350.5}, {"order_people", "3"}},
         false,
         "订单号 NO-A",
         "待支付",
         "望京中心.北京市朝阳区望京街10号",
         "￥350.5",
         "3 人",
         "2026/05/03-2026/05/03"},
        {"nulls show empty",
         {{"order_number", nullptr},
          {"order_amount", nullptr},
          {"order_people", nullptr},
          {"order_name", nullptr},
          {"order_status", nullptr},
          {"lease_start_time", nullptr},
          {"lease_end_time", nullptr}},
         true,
         "订单号 ",
         "",
         "",
         "￥",
         " 人",
         "///-///"},
        {"short times are cut only as far as they go",
         {{"lease_start_time", "2026-05"}, {"lease_end_time", "2026-05-04 1"}},
         true,
         "订单号 NO-A",
         "待支付",
         "望京中心.北京市朝阳区望京街10号",
         "￥350.50",
         "2 人",
         "2026/05//-2026/05/04/1"},
        {"a status without text",
         {{"order_status", "PTLY_PD"}},
         false,
         "订单号 NO-A",
         "",
         "望京中心.北京市朝阳区望京街10号",
         "￥350.50",
         "2 人",
         "2026/05/03-2026/05/03"},
    };
    auto statuses = statusList();
    // One row reused for every record, as the list reuses its rows.
    auto unpaid = MyQNOrderUnpaidTableViewCell::create();
    auto finished = MyQNOrderTableViewCell::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json record = order("A");
        record.update(c.changes);
        // Both cell classes go through the OrderRowCell base and must show the same texts.
        for (OrderRowCell* cell : {static_cast<OrderRowCell*>(unpaid.get()),
                                   static_cast<OrderRowCell*>(finished.get())}) {
            // The meeting-room title switches the period to dates with times; an empty title keeps
            // dates only.
            cell->setTitleString(c.meeting ? OrderRowCell::kMeetingRoomTitle : "");
            cell->setDataWithDictionary(record, {0, 4}, statuses);
            EXPECT_EQ(cell->orderNumberLable->text(), c.number);
            EXPECT_EQ(cell->payStateLable->text(), c.status);
            EXPECT_EQ(cell->addressLable->text(), c.place);
            EXPECT_EQ(cell->priceLable->text(), c.amount);
            EXPECT_EQ(cell->countLable->text(), c.count);
            EXPECT_EQ(cell->timeLable->text(), c.period);
            EXPECT_EQ(cell->indexPath().row, 4);
        }
    }
}

// Whether an order may be cancelled decides the cancel button, the card and the row height.
TEST_F(OrderRowsTest, CancelPermissionShapesTheRows) {
    // The button frames follow this width: the unpaid cancel button sits at 320-220 = 100 and each
    // pay or finished cancel button at 320-110 = 210.
    const double w = 320;
    struct Case {
        json isCancel;
        bool cancellable;
    };
    // Only an exact "Y" makes an order cancellable. Lowercase "y", an empty string and null do
    // not.
    const Case cases[] = {{"Y", true}, {"N", false}, {"y", false}, {"", false}, {nullptr, false}};
    auto unpaid = MyQNOrderUnpaidTableViewCell::create();
    auto finished = MyQNOrderTableViewCell::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isCancel.dump());
        json record = order("A");
        record["is_cancel"] = c.isCancel;
        unpaid->setDataWithDictionary(record, {0, 0}, statusList());
        finished->setDataWithDictionary(record, {0, 0}, statusList());
        EXPECT_EQ(MemberOrderRecord::isCancellable(record), c.cancellable);
        // The unpaid row hides its cancel button, while the finished row sets its alpha to 0.
        EXPECT_EQ(unpaid->cancelButton->isHidden(), !c.cancellable);
        EXPECT_FALSE(unpaid->payButton->isHidden());
        EXPECT_EQ(unpaid->cancelButton->frame(), ui::Rect(w - 220, 143.5, 100, 30));
        EXPECT_EQ(unpaid->payButton->frame(), ui::Rect(w - 110, 143.5, 100, 30));
        EXPECT_EQ(finished->cancelButton->alpha(), c.cancellable ? 1 : 0);
        EXPECT_EQ(finished->cancelButton->frame(), ui::Rect(w - 110, 143.5, 100, 30));
        // A cancellable finished row grows its card from 140 to 176, and heightFor gives 10 more
        // than the card: 186, or 150 when the order cannot be cancelled.
        EXPECT_EQ(finished->bgView->frame().height(), c.cancellable ? 176 : 140);
        EXPECT_EQ(MyQNOrderTableViewCell::heightFor(record), c.cancellable ? 186 : 150);
    }
    // A list without room for the button (its rows all 150 high) draws the row without it.
    finished->setOffersCancel(false);
    finished->setDataWithDictionary(order("A"), {0, 0}, statusList());
    EXPECT_EQ(finished->cancelButton->alpha(), 0);
    EXPECT_EQ(finished->bgView->frame().height(), 140);
}

TEST_F(OrderRowsTest, TheLastMatchingStatusTextWinsAndAReusedRowForgetsTheOldOne) {
    // Two entries share the code WAIT_FOR_PAY, and the later one, "新", is the text shown.
    auto statuses = statusList(json::array({{{"dic_code", "WAIT_FOR_PAY"}, {"dic_desc", "旧"}},
                                            {{"dic_code", "WAIT_FOR_PAY"}, {"dic_desc", "新"}}}));
    auto row = MyQNOrderUnpaidTableViewCell::create();
    row->setDataWithDictionary(order("A"), {0, 0}, statuses);
    EXPECT_EQ(row->payStateLable->text(), "新");
    // A status with no text leaves "" in the reused row, not the previous order's "新".
    row->setDataWithDictionary(order("B", "PTLY_PD"), {0, 0}, statuses);
    EXPECT_EQ(row->payStateLable->text(), "");
    OrderStatusList none;
    // Rows that are not an array give no status text at all.
    none.setRows("not a list");
    EXPECT_EQ(none.statusText(order("A")), std::nullopt);
}

// A tap reaches the list only while it is there; without one nothing happens.
TEST_F(OrderRowsTest, ButtonsReportToTheirList) {
    // The recorder stores each tap as a tag and row pair. Finished-row taps get 10 added, so {11,
    // 5} is the finished row's cancel tag 1 at row 5.
    struct Recorder : ui::SharedDelegate<Recorder>,
                      ButtonActionDelegate,
                      CompletedButtonActionDelegate {
        std::vector<std::pair<int, int>> taps;  // tag, row
        void customButtonAction(ui::Button& button, ui::IndexPath at) override {
            taps.push_back({button.tag(), at.row});
        }
        void completedCustomButtonAction(ui::Button& button, ui::IndexPath at) override {
            taps.push_back({10 + button.tag(), at.row});
        }
    };
    auto unpaid = MyQNOrderUnpaidTableViewCell::create();
    auto finished = MyQNOrderTableViewCell::create();
    unpaid->setDataWithDictionary(order("A"), {0, 3}, statusList());
    finished->setDataWithDictionary(order("A"), {0, 5}, statusList());
    // Before any delegate is set, this tap reaches nobody.
    unpaid->cancelButton->sendActions(ui::ControlEvent::TouchUpInside);  // no list yet
    auto recorder = std::make_shared<Recorder>();
    unpaid->setButtonDelegate(recorder.get());
    finished->setCompletedButtonDelegate(recorder.get());
    unpaid->cancelButton->sendActions(ui::ControlEvent::TouchUpInside);
    unpaid->payButton->sendActions(ui::ControlEvent::TouchUpInside);
    finished->cancelButton->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(recorder->taps, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {11, 5}}));
    // After the recorder is destroyed, the last tap must not reach it.
    recorder.reset();
    unpaid->payButton->sendActions(ui::ControlEvent::TouchUpInside);  // the list is gone
}

TEST_F(OrderRowsTest, SiteName) {
    struct Case {
        json name;
        std::optional<std::string> site;
    };
    // siteName takes the text before the first dot. A name without a dot gives nullopt, a leading
    // dot gives "", and a name that is not a string gives nullopt.
    const Case cases[] = {{"A.B", "A"}, {"A.B.C", "A"},          {"AB", std::nullopt},
                          {".B", ""},   {nullptr, std::nullopt}, {12, std::nullopt}};
    for (const auto& c : cases) {
        json record = {{"order_name", c.name}};
        EXPECT_EQ(MemberOrderRecord::siteName(record), c.site) << c.name.dump();
    }
}

TEST_F(OrderRowsTest, DetailRowsShowTheOrder) {
    json record = order("A", "CANCEL");
    record.update({{"order_name", "A.B.C"},
                   {"cancel_time", "2026-05-01 10:00"},
                   {"invoice", "北京星河互动科技有限公司"},
                   {"order_amount", "12345678.9"}});
    auto statuses = statusList(json::array({{{"dic_code", "CANCEL"}, {"dic_desc", "旧"}},
                                            {{"dic_code", "CANCEL"}, {"dic_desc", "已取消"}}}));
    MyQNOrderDetailHeadTableViewCell head;
    head.setDataWithDictionary(record, statuses);
    EXPECT_EQ(head.payStateLable->text(), "已取消");
    EXPECT_EQ(head.orderNumberLable->text(), "NO-A");
    // The head shows the number without the "订单号 " prefix and the site part of the name. A name
    // without a dot and an empty status list leave both labels "".
    EXPECT_EQ(head.placeLable->text(), "A");
    EXPECT_EQ(head.startLable->text(), "2026-05-03 09:00");
    EXPECT_EQ(head.endLable->text(), "2026-05-03 11:00");
    head.setDataWithDictionary(json{{"order_name", "无点"}}, OrderStatusList());
    EXPECT_EQ(head.placeLable->text(), "");
    EXPECT_EQ(head.payStateLable->text(), "");

    MyQNOrderDetailMiddleTableViewCell middle;
    middle.setDataWithDictionary(record);
    // The total is shown to two places: "12345678.9" becomes "￥12345678.90" and "99.999" rounds to
    // "￥100.00". Null or non-numeric amounts show "￥0.00".
    EXPECT_EQ(middle.totalLable->text(), "￥12345678.90");
    EXPECT_EQ(middle.addressLable->text(), "A.B.C");
    for (auto [amount, shown] : std::vector<std::pair<json, std::string>>{
             {"99.999", "￥100.00"}, {nullptr, "￥0.00"}, {0.1, "￥0.10"}, {"abc", "￥0.00"}}) {
        middle.setDataWithDictionary(json{{"order_amount", amount}});
        EXPECT_EQ(middle.totalLable->text(), shown) << amount.dump();
    }

    MyQNOrderDetailCancelTableViewCell cancel;
    cancel.setDataWithDictionary(record);
    EXPECT_EQ(cancel.cancelLable->text(), "2026-05-01 10:00");

    MyQNUnpaidInvoiceTableViewCell invoice;
    invoice.setDataWithDictionary(record);
    EXPECT_EQ(invoice.nameLable->text(), "北京星河互动科技有限公司");
    EXPECT_EQ(invoice.invoceLable->alpha(), 1);
    // An empty or null invoice hides its caption, its name and the line below them with alpha 0.
    for (json none : {json(""), json(nullptr)}) {
        MyQNUnpaidInvoiceTableViewCell empty;
        empty.setDataWithDictionary(json{{"invoice", none}});
        EXPECT_EQ(empty.invoceLable->alpha(), 0);
        EXPECT_EQ(empty.nameLable->alpha(), 0);
        EXPECT_EQ(empty.lineView2->alpha(), 0);
    }
}

TEST_F(OrderRowsTest, TheFootRowTellsACompanyFromAPerson) {
    const json identityTypes = json::array({{{"dic_code", "ID_CARD"}, {"dic_desc", "身份证"}}});
    struct Case {
        const char* name;
        json record;
        std::vector<std::string> captions, values;
    };
    // A non-empty company_name selects the company captions. Otherwise the person captions are
    // used, and the certificate type's code is turned into its text.
    const Case cases[] = {
        {"a company",
         {{"company_name", "星河"},
          {"business_license_num", "91110"},
          {"name", "李四"},
          {"phone", "139"}},
         {"公司名称", "营业执照号码", "联系人", "手机"},
         {"星河", "91110", "李四", "139"}},
        {"a person",
         {{"company_name", ""},
          {"name", "张三"},
          {"phone", "138"},
          {"certificate_type", "ID_CARD"},
          {"id_card", "1101"}},
         {"办公人员姓名", "办公人员电话", "证件类型", "证件号码"},
         {"张三", "138", "身份证", "1101"}},
        {"a type without text keeps its code",
         {{"name", "张三"}, {"certificate_type", "PASSPORT"}, {"id_card", nullptr}},
         {"办公人员姓名", "办公人员电话", "证件类型", "证件号码"},
         {"张三", "", "PASSPORT", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyQNOrderDetailFootTableViewCell foot;
        foot.setDataWithDictionary(c.record, identityTypes);
        EXPECT_EQ((std::vector<std::string>{
                      foot.tipNameLable->text(), foot.tipTelephoneLable->text(),
                      foot.tipCertifTypeLable->text(), foot.tipCertifNumLable->text()}),
                  c.captions);
        EXPECT_EQ((std::vector<std::string>{foot.nameLable->text(), foot.telephoneLable->text(),
                                            foot.certificateTypeLable->text(),
                                            foot.certifNumLable->text()}),
                  c.values);
    }
}

TEST_F(OrderRowsTest, TheSumsRowShowsTheOrderOrTheInstalmentToTheCent) {
    json record = {{"order_amount", "1999.5"}};
    json listRow = {{"bill_amount", 500}};
    MyQNPayDetailSumTableViewCell sums;
    // Until the order is marked as paid in instalments, both labels show order_amount to the cent.
    sums.setDataWithDictionary(record, &listRow);
    EXPECT_EQ(sums.totalLable->text(), "￥1999.50");
    EXPECT_EQ(sums.payLable->text(), "￥1999.50");
    // In instalment mode the list row's bill_amount is shown instead. A missing list row gives
    // "￥0.00", and 0.1 gives "￥0.10".
    sums.setIsInstalled(true);
    sums.setDataWithDictionary(record, &listRow);
    EXPECT_EQ(sums.totalLable->text(), "￥500.00");
    EXPECT_EQ(sums.payLable->text(), "￥500.00");
    sums.setDataWithDictionary(record, nullptr);
    EXPECT_EQ(sums.payLable->text(), "￥0.00");
    json small = {{"bill_amount", 0.1}};
    sums.setDataWithDictionary(record, &small);
    EXPECT_EQ(sums.payLable->text(), "￥0.10");

    MyQNPayDetailAddressTableViewCell address;
    // The name label shows the site part, so a name without a dot leaves it "" while the address
    // shows the full name. A null start time shows "".
    address.setDataWithDictionary(json{{"order_name", "无点地址"}, {"lease_start_time", nullptr}});
    EXPECT_EQ(address.nameLable->text(), "");
    EXPECT_EQ(address.addressLable->text(), "无点地址");
    EXPECT_EQ(address.startLable->text(), "");
}
