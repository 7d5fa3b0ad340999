/*
 * Checks the ordering services on top of CommerceTest, whose helpers build desk and meeting
 * orders, place them and read the member's order lists and details. The tests walk an order
 * through its life: the contract text shown before ordering, the quick order and its first bill,
 * the hold it puts on a workplace, the paged lists by payment state, rent kind and category, the
 * detail record and cancellation. Amounts are checked as text in yuan with two decimals, while
 * instalmentPlan is tested directly in cents. Orders placed in a test appear in that test's later
 * lists and free codes.
 */
#include <set>
#include <thread>

#include "Commerce.h"
#include "CommerceTestSupport.h"

namespace gateway::testing {
namespace {

class OrderServicesTest : public CommerceTest {
protected:
    // The contract variant: the order variant without the number of payments, with the site,
    // the member and the amount text of the form.
    static json contractParams(json order, const std::string& siteId) {
        // Besides dropping the payment count, the site and the member are added, and order_amount
        // is a zero text. The contract's own figures below still come out right, so they are
        // computed by the gateway rather than read from this field.
        order.erase("payment_period_number");
        order["project_id"] = siteId;
        order["user_id"] = "10001";
        order["order_amount"] = "¥0.00";
        return order;
    }
    json freeCodes(const std::string& checkin, const std::string& checkout) {
        // temp N asks for long rent. The first group's product_codes is a comma-joined string of
        // the free workplace codes, in code order.
        json answer = open("QN_APP_ORDER_GROUP_QRY", {{"project_id", "P1101"},
                                                      {"checkin_date", checkin},
                                                      {"checkout_date", checkout},
                                                      {"temp", "N"}});
        return answer["results"][0]["product_codes"];
    }
    json findOrder(const json& rows, const std::string& headerId) {
        for (const json& row : rows) {
            if (row["order_header_id"] == headerId) return row;
        }
        return nullptr;
    }
};

TEST_F(OrderServicesTest, LeaseContractStatesThePartiesAndTheMoneyWithTheMemberTextEscaped) {
    json order = deskOrder("W110101,R110101", "2026-03-11", "2026-06-10");
    // The customer text holds markup and an ampersand; the contract must show it escaped and never
    // raw.
    order["customer"] = "<b>张&三</b>";
    order["payment_period_type"] = "INSTALLMENT";
    json answer = open("QN_APP_CONTRACT_AGREEMENT", contractParams(order, "P1101"));
    ASSERT_EQ(answer["status"], "Y") << answer.dump();
    EXPECT_EQ(answer["results"]["contract_title"], "工位租赁合同");
    std::string html = answer["results"]["contract_content"];
    EXPECT_NE(html.find("&lt;b&gt;张&amp;三&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>张"), std::string::npos);
    // Rent 988.00 + 6800.00 a month for 3 months, deposits 1200.00 + 6800.00.
    EXPECT_NE(html.find("￥31364.00"), std::string::npos);
    // Whole-yuan monthly shares of 7788.00; the first takes the rest and the deposits.
    EXPECT_NE(html.find("￥15788.00"), std::string::npos);
    EXPECT_NE(html.find("￥7788.00"), std::string::npos);
    // Both workplaces of the comma-separated workbench_id are named by their codes.
    EXPECT_NE(html.find("3F-A01"), std::string::npos);
    EXPECT_NE(html.find("5F-R01"), std::string::npos);

    json meeting =
        open("QN_APP_CONTRACT_AGREEMENT",
             contractParams(meetingOrder("M110101", "2026-03-11", "13:00", "15:00"), "P1101"));
    ASSERT_EQ(meeting["status"], "Y") << meeting.dump();
    EXPECT_EQ(meeting["results"]["contract_title"], "会议室使用协议");
    std::string terms = meeting["results"]["contract_content"];
    EXPECT_NE(terms.find("￥240.00"), std::string::npos);
    // Two hours at 120.00 give 240.00, and the meeting terms are less than half the length of the
    // lease contract.
    EXPECT_LT(terms.size() * 2, html.size()) << "the terms of a meeting room fit one screen";
}

TEST_F(OrderServicesTest, ContractRefusals) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* errorCode;
    };
    // Each case spoils one field of a fresh valid form. Malformed or inconsistent input is 1005,
    // while a site or workplace that cannot be found, or that does not belong to the given site,
    // is 2001.
    const Case cases[] = {
        {"no customer", [](json& p) { p.erase("customer"); }, "1005"},
        {"blank customer", [](json& p) { p["customer"] = "  "; }, "1005"},
        {"unknown site", [](json& p) { p["project_id"] = "P0000"; }, "2001"},
        {"workplace of another site", [](json& p) { p["project_id"] = "P1102"; }, "2001"},
        {"unknown workplace", [](json& p) { p["workbench_id"] = "W110101,X1"; }, "2001"},
        {"company without its licence", [](json& p) { p["company_contacts"] = "李四"; }, "1005"},
        {"person with a licence", [](json& p) { p["identity_type"] = "BUSINESS_LICENSE"; }, "1005"},
        {"e-mail without a dot", [](json& p) { p["email"] = "demo@quorin"; }, "1005"},
        {"letters in the phone", [](json& p) { p["phone"] = "1380000000a"; }, "1005"},
        {"unknown invoice type",
         [](json& p) {
             p["invoice"] = "Y";
             p["invoice_type"] = "GOLD";
         },
         "1005"},
        {"instalments by the day",
         [](json& p) {
             // Even by-the-day rent with a single workplace may not be paid in instalments.
             p["temp"] = "Y";
             p["workbench_id"] = "W110101";
             p["payment_period_type"] = "INSTALLMENT";
         },
         "1005"},
        {"unknown category", [](json& p) { p["order_category"] = "CAR"; }, "1005"},
    };
    for (const Case& c : cases) {
        json params = contractParams(deskOrder("W110101", "2026-03-11", "2026-06-10"), "P1101");
        c.spoil(params);
        EXPECT_EQ(open("QN_APP_CONTRACT_AGREEMENT", params)["errorCode"], c.errorCode) << c.name;
    }
}

TEST_F(OrderServicesTest, QuickOrderMakesTheOrderWithItsFirstInstalment) {
    json params = deskOrder("W110103", "2026-03-11", "2026-06-10");
    params["payment_period_type"] = "INSTALLMENT";
    params["payment_period_number"] = "3";
    // 3 months at 988.00 is 2964.00, or 988.00 a share. The first share carries the 1200.00
    // deposit and comes to 2188.00, out of 4164.00 in all.
    json bill = placeOrder(params);
    // 3 months at 988.00 and a deposit of 1200.00: 4164.00, the first of 2188.00.
    EXPECT_EQ(bill["bill_amount"], "2188.00");

    // Unpaid long rent of desks and offices is the list where the new order appears.
    json rows = orderList("UNREADY", "N", "HOUSE_OR_STATION");
    ASSERT_FALSE(rows.empty());
    const json& row = rows[0];
    // The new order is the first row, so the list is newest first. Its bill is the first
    // instalment, due by the check-in day, and the order can still be cancelled.
    EXPECT_EQ(row["order_header_id"], bill["order_header_id"]) << "newest first";
    EXPECT_EQ(row["order_number"], bill["order_num"]);
    EXPECT_EQ(row["bill_id"], bill["bill_id"]);
    EXPECT_EQ(row["order_status"], "WAIT_FOR_PAY");
    EXPECT_EQ(row["is_cancel"], "Y");
    EXPECT_EQ(row["order_amount"], "4164.00");
    EXPECT_EQ(row["bill_amount"], "2188.00");
    EXPECT_EQ(row["installment_info"], "第1期/共3期，本期应付￥2188.00，请于2026-03-11前支付");
    // A lease runs from the start of its first day to 23:59 of its last day.
    EXPECT_EQ(row["lease_start_time"], "2026-03-11 00:00");
    EXPECT_EQ(row["lease_end_time"], "2026-06-10 23:59");
    EXPECT_EQ(row["order_name"], "Quorin 望京中心.北京市朝阳区望京街10号望京中心A座");
    EXPECT_EQ(row["order_people"], 1);
    EXPECT_EQ(row["order_img"], "/static/sites/p1101-cover.png");
}

TEST_F(OrderServicesTest, InstalmentsAreWholeYuanSharesThatAddUpToTheTotal) {
    struct Case {
        Cents rent;
        Cents deposit;
        int months;
        Cents first;
        Cents share;
    };
    // Shares are whole yuan: 10000.00 over 3 months is 3333.33, cut to 3333.00. The first share
    // takes the 1.00 left over plus the 2500.00 deposit, 5834.00.
    const Case cases[] = {
        {1000000, 250000, 3, 583400, 333300},  // 10000.00 for 3 months, total 12500.00
        {1000050, 0, 3, 333450, 333300},
        {296400, 120000, 3, 218800, 98800},
        {1234567890, 0, 7, 176367090, 176366800},
    };
    // Large amounts keep whole-yuan shares too: 12345678.90 over 7 gives 1763668.00 a share and
    // 1763670.90 for the first.
    for (const Case& c : cases) {
        std::vector<Cents> plan = instalmentPlan(c.rent, c.deposit, c.months);
        ASSERT_EQ(plan.size(), static_cast<std::size_t>(c.months));
        EXPECT_EQ(plan.front(), c.first) << c.rent;
        EXPECT_EQ(plan.back(), c.share) << c.rent;
        Cents sum = 0;
        for (Cents amount : plan) sum += amount;
        // In each case the shares add back exactly to rent plus deposit, whatever was cut off by
        // rounding.
        EXPECT_EQ(sum, c.rent + c.deposit);
    }
}

TEST_F(OrderServicesTest, AHeldWorkplaceIsNoLongerFreeUntilItsOrderIsCancelled) {
    // 3F-A02 is absent from every window here. After the order, 3F-A01 drops out of any window
    // that overlaps its lease, but returns for a window starting the day after its checkout.
    EXPECT_EQ(freeCodes("2026-04-01", "2026-04-30"), "3F-A01,3F-A03,3F-A04,3F-A05,3F-A06");
    json bill = placeOrder(deskOrder("W110101", "2026-03-11", "2026-04-10"));
    EXPECT_EQ(freeCodes("2026-04-01", "2026-04-30"), "3F-A03,3F-A04,3F-A05,3F-A06");
    EXPECT_EQ(freeCodes("2026-04-11", "2026-05-10"), "3F-A01,3F-A03,3F-A04,3F-A05,3F-A06");

    // An overlapping order is 2002, and so is a price query for the same days. An order that
    // begins after the first lease ends is accepted.
    EXPECT_EQ(
        call("QN_APP_QUICK_ORDER", deskOrder("W110101", "2026-04-01", "2026-04-30"))["errorCode"],
        "2002");
    EXPECT_EQ(call("QN_APP_GWL_PRICE_QRY", {{"workbench_id", "W110101"},
                                            {"checkin_date", "2026-04-01"},
                                            {"checkout_date", "2026-04-30"},
                                            {"temp", "N"}})["errorCode"],
              "2002");
    placeOrder(deskOrder("W110101", "2026-04-11", "2026-05-10"));

    // Cancelling the first order releases its days at once.
    ASSERT_EQ(call("QN_APP_ORDER_CHANGE", {{"order_header_id", bill["order_header_id"]}})["status"],
              "Y");
    EXPECT_EQ(freeCodes("2026-04-01", "2026-04-10"), "3F-A01,3F-A03,3F-A04,3F-A05,3F-A06");
}

TEST_F(OrderServicesTest, OfTwoOrdersForTheLastFreeWorkplaceExactlyOneWins) {
    std::string colleague = signIn("13900000002");
    // Each thread uses its own client and fills only its own slot of answers, so the two requests
    // run at once without shared writes; both threads are joined before any answer is read.
    std::vector<json> answers(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client own("127.0.0.1", server->port());
            std::string as = i == 0 ? token : colleague;
            json body =
                request("QN_APP_QUICK_ORDER", deskOrder("R110402", "2026-03-20", "2026-04-19"));
            body["oauth_token"] = as;
            answers[i] = parse(
                own.Post(kOAuthRoute, {{"oauth_token", as}}, body.dump(), "application/json"));
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::multiset<std::string> outcomes;
    for (const json& answer : answers) {
        outcomes.insert(answer["status"] == "Y" ? "Y" : answer["errorCode"].get<std::string>());
    }
    // A multiset ignores which thread won: one Y and one 2002 must come back, never two Ys.
    EXPECT_EQ(outcomes, (std::multiset<std::string>{"2002", "Y"}));
}

TEST_F(OrderServicesTest, QuickOrderRefusals) {
    struct Case {
        const char* name;
        json params;
        const char* errorCode;
    };
    json instalmentOfOneMonth = deskOrder("W110104", "2026-03-11", "2026-04-10");
    instalmentOfOneMonth["payment_period_type"] = "INSTALLMENT";
    json wrongCount = deskOrder("W110104", "2026-03-11", "2026-06-10");
    wrongCount["payment_period_type"] = "INSTALLMENT";
    wrongCount["payment_period_number"] = "2";
    json oneOffInParts = deskOrder("W110104", "2026-03-11", "2026-06-10");
    oneOffInParts["payment_period_number"] = "3";
    json meetingInParts = meetingOrder("M110103", "2026-03-11", "13:00", "15:00");
    meetingInParts["payment_period_type"] = "INSTALLMENT";
    // The cases cover the bookable window around the clock's day, date order, workplaces already
    // let, rent kinds and payment forms that do not fit, and meeting times that have begun, run
    // past closing, last half an hour or are off the half hour. Missing records are 2001 and taken
    // ones 2002.
    const Case cases[] = {
        {"check-in today, before the bookable days",
         deskOrder("W110104", "2026-03-10", "2026-04-09"), "1005"},
        {"check-in past the bookable days", deskOrder("W110104", "2026-06-09", "2026-07-08"),
         "1005"},
        {"check-out before check-in", deskOrder("W110104", "2026-03-12", "2026-03-11"), "1005"},
        {"unknown workplace", deskOrder("W999999", "2026-03-11", "2026-04-10"), "2001"},
        {"workplace leased for good", deskOrder("W110102", "2026-03-11", "2026-04-10"), "2002"},
        {"workplace under a seeded lease", deskOrder("W110201", "2026-03-11", "2026-04-10"),
         "2002"},
        {"office by the day", deskOrder("R110101", "2026-03-11", "2026-03-12", "Y"), "1005"},
        {"instalments for one month", instalmentOfOneMonth, "1005"},
        {"instalments not one per month", wrongCount, "1005"},
        {"one payment counted as three", oneOffInParts, "1005"},
        {"meeting in instalments", meetingInParts, "1005"},
        {"meeting already begun", meetingOrder("M110103", "2026-03-10", "14:00", "15:00"), "1005"},
        {"meeting after closing", meetingOrder("M110103", "2026-03-11", "17:00", "19:00"), "1005"},
        {"meeting of half an hour", meetingOrder("M110103", "2026-03-11", "10:00", "10:30"),
         "1005"},
        {"meeting not on the half hour", meetingOrder("M110103", "2026-03-11", "10:15", "11:15"),
         "1005"},
        {"meeting room taken", meetingOrder("M110101", "2026-03-11", "11:00", "12:00"), "2002"},
        {"unknown meeting room", meetingOrder("M999999", "2026-03-11", "10:00", "11:00"), "2001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call("QN_APP_QUICK_ORDER", c.params)["errorCode"], c.errorCode) << c.name;
    }
    // A valid order sent with no token is 1001.
    EXPECT_EQ(oauth("QN_APP_QUICK_ORDER", deskOrder("W110104", "2026-03-11", "2026-04-10"),
                    "")["errorCode"],
              "1001");
}

TEST_F(OrderServicesTest, EachListCountsItsOrdersAndPagesByTen) {
    struct Case {
        const char* filter;
        const char* temp;
        const char* category;
        int total;
    };
    // UNREADY and READY split the orders by payment state, and temp Y is by-the-day rent while N
    // is long rent. Meeting rooms are listed only with temp Y.
    const Case cases[] = {
        {"UNREADY", "N", "HOUSE_OR_STATION", 13}, {"READY", "N", "HOUSE_OR_STATION", 23},
        {"UNREADY", "Y", "HOUSE_OR_STATION", 12}, {"READY", "Y", "HOUSE_OR_STATION", 13},
        {"UNREADY", "Y", "MEETING_ROOM", 1},      {"READY", "Y", "MEETING_ROOM", 15},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        json first = orderList(c.filter, c.temp, c.category);
        // The first page, asked without paging keys, holds min(total, 10) rows, so 10 of 23 and 1
        // of 1.
        EXPECT_EQ(first.size(), static_cast<std::size_t>(std::min(c.total, 10))) << c.filter;
        // Pages are read until an empty one comes back. Every row must be new, so none repeats
        // across pages, and the ids seen must reach the total.
        for (int page = 1;; ++page) {
            json rows = orderList(c.filter, c.temp, c.category, page);
            if (page == 1) {
                EXPECT_EQ(rows, first) << "no paging keys means the first page";
            }
            EXPECT_LE(rows.size(), 10u);
            if (rows.empty()) break;
            for (const json& row : rows) {
                EXPECT_TRUE(seen.insert(row["order_header_id"]).second) << row;
                EXPECT_EQ(row["temp"], c.temp);
                EXPECT_EQ(row["order_category"], c.category);
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.total))
            << c.filter << " " << c.temp << " " << c.category;
    }
}

TEST_F(OrderServicesTest, ListsShowEveryStatusAndWhatMayBeCancelled) {
    std::map<std::string, std::set<std::string>> statusesByFilter;
    for (const char* filter : {"UNREADY", "READY"}) {
        for (auto [temp, category] :
             {std::pair{"N", "HOUSE_OR_STATION"}, std::pair{"Y", "HOUSE_OR_STATION"},
              std::pair{"Y", "MEETING_ROOM"}}) {
            // Three pages cover up to 30 rows, more than the largest list of 23.
            for (int page = 1; page <= 3; ++page) {
                for (const json& row : orderList(filter, temp, category, page)) {
                    std::string status = row["order_status"];
                    statusesByFilter[filter].insert(status);
                    // Only unpaid or fully paid orders may be cancelled, and a cancel time is set
                    // on cancelled orders and on no others.
                    bool cancellable = status == "WAIT_FOR_PAY" || status == "ALL_PAID";
                    EXPECT_EQ(row["is_cancel"], cancellable ? "Y" : "N") << row;
                    EXPECT_EQ(row["cancel_time"] != "", status == "CANCEL") << row;
                }
            }
        }
    }
    // UNREADY holds the unpaid and the partly paid orders; READY holds the paid, checked-in,
    // finished and cancelled ones.
    EXPECT_EQ(statusesByFilter["UNREADY"], (std::set<std::string>{"WAIT_FOR_PAY", "PTLY_PD"}));
    EXPECT_EQ(statusesByFilter["READY"],
              (std::set<std::string>{"ALL_PAID", "CHECKED_IN", "FINISHED", "CANCEL"}));

    std::set<std::string> known;
    // Every status shown must be a code of the PAYMENT_SCHEDULE_STATUS dictionary.
    json table = open("QN_APP_SET_VALUE", {{"dic_kind", "PAYMENT_SCHEDULE_STATUS"}});
    for (const json& row : table["results"]) known.insert(row["dic_code"]);
    for (const auto& [filter, statuses] : statusesByFilter) {
        for (const std::string& status : statuses) EXPECT_TRUE(known.count(status)) << status;
    }
}

TEST_F(OrderServicesTest, RecordsCarryWhatTheRowsAndTheDetailRead) {
    json meetings = orderList("UNREADY", "Y", "MEETING_ROOM");
    ASSERT_EQ(meetings.size(), 1u);
    EXPECT_EQ(meetings[0]["lease_start_time"], "2026-03-11 15:00");
    EXPECT_EQ(meetings[0]["lease_end_time"], "2026-03-11 17:00");
    EXPECT_EQ(meetings[0]["order_people"], 6);
    EXPECT_EQ(meetings[0]["order_amount"], "160.00");
    // A meeting room without its own picture shows its site's picture.
    EXPECT_TRUE(meetings[0]["order_img"].is_string()) << "the site's picture for a room without";

    json shortRent = orderList("UNREADY", "Y", "HOUSE_OR_STATION");
    ASSERT_EQ(shortRent.size(), 10u) << "two of this month, then the older unpaid days";
    // The seeded P4401 order is one of the first two rows, and its site has no pictures, so
    // order_img is null.
    json noPictures = shortRent[0]["project_id"] == "P4401" ? shortRent[0] : shortRent[1];
    EXPECT_TRUE(noPictures["order_img"].is_null()) << "a site without pictures";

    json longRent = orderList("UNREADY", "N", "HOUSE_OR_STATION");
    json company;
    json partly;
    for (const json& row : longRent) {
        // The last company order and the last partly paid order on the first page are picked.
        if (row["company_name"] != "") company = row;
        if (row["order_status"] == "PTLY_PD") partly = row;
    }
    ASSERT_TRUE(company.is_object() && partly.is_object());
    // orderInfo reads the detail by order_header_id, and the detail carries the buyer's contact,
    // licence and invoice fields.
    json detail = orderInfo(company["order_header_id"]);
    EXPECT_EQ(detail["company_name"], "北京星河互动科技有限公司");
    EXPECT_EQ(detail["business_license_num"], "91110105MA01QRN12X");
    EXPECT_EQ(detail["name"], "演示会员");
    EXPECT_EQ(detail["phone"], "13800000000");
    EXPECT_EQ(detail["invoice"], "北京星河互动科技有限公司");
    // The first instalment is one 9200.00 share plus the 9800.00 deposit, 19000.00; the whole
    // order is 55200.00 of rent plus that deposit.
    EXPECT_EQ(detail["installment_info"], "第1期/共6期，本期应付￥19000.00，请于2026-03-15前支付");
    // 6 months at 9200.00 and a deposit of 9800.00.
    EXPECT_EQ(detail["order_amount"], "65000.00");

    json person = orderInfo(partly["order_header_id"]);
    // A personal order has an empty company name and invoice, and gives an ID card instead.
    EXPECT_EQ(person["company_name"], "");
    EXPECT_EQ(person["certificate_type"], "ID_CARD");
    EXPECT_EQ(person["id_card"], "110101199001011237");
    EXPECT_EQ(person["invoice"], "");
    // 3 months at 1350.00 and 1500.00 deposit: the first of 2850.00 paid, 1350.00 due.
    EXPECT_EQ(person["bill_amount"], "1350.00");
    EXPECT_EQ(person["installment_info"], "第2期/共3期，本期应付￥1350.00，请于2026-03-18前支付");
}

TEST_F(OrderServicesTest, TheOlderListSplitsWaitingFromEverythingElse) {
    // The older list filters by WAIT_FOR_PAY or ELSE across all kinds. 26 equals the sum of the
    // UNREADY totals above, 13 + 12 + 1, and 51 that of the READY ones, 23 + 13 + 15.
    json waiting = call("QN_APP_ORDER_LIST", {{"order_status", "WAIT_FOR_PAY"}});
    EXPECT_EQ(waiting["results"]["orders"].size(), 10u);
    EXPECT_EQ(waiting["results"]["total_count"], 26);
    json rest = call("QN_APP_ORDER_LIST",
                     {{"order_status", "ELSE"}, {"page_size", "10"}, {"current_page", "1"}});
    EXPECT_EQ(rest["results"]["orders"].size(), 10u);
    EXPECT_EQ(rest["results"]["total_count"], 51);
}

TEST_F(OrderServicesTest, OtherMembersSeeNoneOfTheseOrders) {
    std::string colleague = signIn("13900000002");
    json mine = orderList("UNREADY", "N", "HOUSE_OR_STATION");
    // The colleague has no long-rent or unpaid orders and just one finished meeting room.
    for (auto [filter, temp, category, count] : {std::tuple{"UNREADY", "N", "HOUSE_OR_STATION", 0},
                                                 std::tuple{"READY", "N", "HOUSE_OR_STATION", 0},
                                                 std::tuple{"UNREADY", "Y", "HOUSE_OR_STATION", 0},
                                                 std::tuple{"READY", "Y", "MEETING_ROOM", 1}}) {
        json answer =
            callAs(colleague, "QN_APP_ORDER_LIST",
                   {{"order_status", filter}, {"temp", temp}, {"order_category", category}});
        ASSERT_EQ(answer["status"], "Y");
        EXPECT_TRUE(answer["results"]["orders"].is_array());
        EXPECT_EQ(answer["results"]["orders"].size(), static_cast<std::size_t>(count)) << filter;
    }
    std::string headerId = mine[0]["order_header_id"];
    // Another member's order is refused with 2001, the same as an unknown one, both for the detail
    // and for cancelling.
    EXPECT_EQ(callAs(colleague, "QN_APP_ORDER_INFO", {{"order_header_id", headerId}})["errorCode"],
              "2001");
    EXPECT_EQ(
        callAs(colleague, "QN_APP_ORDER_CHANGE", {{"order_header_id", headerId}})["errorCode"],
        "2001");
    EXPECT_EQ(call("QN_APP_ORDER_INFO", {{"order_header_id", "OH000000"}})["errorCode"], "2001");
    // Leaving out order_header_id altogether is 1005.
    EXPECT_EQ(call("QN_APP_ORDER_INFO")["errorCode"], "1005");
}

TEST_F(OrderServicesTest, ListRefusals) {
    // An unknown filter, temp or category, page 0, a page size that is not a number and a missing
    // order_status are each 1005.
    const json cases[] = {
        {{"order_status", "SOMETIMES"}},
        {{"order_status", "READY"}, {"temp", "maybe"}},
        {{"order_status", "READY"}, {"order_category", "CAR"}},
        {{"order_status", "READY"}, {"current_page", "0"}},
        {{"order_status", "READY"}, {"page_size", "ten"}},
        json::object(),
    };
    for (const json& params : cases) {
        EXPECT_EQ(call("QN_APP_ORDER_LIST", params)["errorCode"], "1005") << params;
    }
}

TEST_F(OrderServicesTest, CancellingVoidsTheBillAndReturnsBalancePayments) {
    // Unpaid, by the list's key.
    json bill = placeOrder(deskOrder("W110105", "2026-03-11", "2026-04-10"));
    std::string headerId = bill["order_header_id"];
    // Cancelling by order_header_id sets CANCEL at the clock's time and makes the order no longer
    // cancellable. It also voids the bill, so the bill no longer validates for payment.
    ASSERT_EQ(call("QN_APP_ORDER_CHANGE", {{"order_header_id", headerId}})["status"], "Y");
    json record = orderInfo(headerId);
    EXPECT_EQ(record["order_status"], "CANCEL");
    EXPECT_EQ(record["is_cancel"], "N");
    EXPECT_EQ(record["cancel_time"], "2026-03-10 14:40");
    EXPECT_EQ(
        call("QN_APP_PAY_VALIDATE", {{"bill_id", bill["bill_id"]}})["results"]["validate_status"],
        "N");
    EXPECT_EQ(call("QN_APP_ORDER_CHANGE", {{"order_header_id", headerId}})["status"], "Y")
        << "cancelled already is no error";

    // Unpaid, by the detail's key.
    json other = placeOrder(meetingOrder("M110103", "2026-03-11", "13:00", "14:00"));
    // The bill_id alone works as the cancel key as well.
    ASSERT_EQ(call("QN_APP_ORDER_CHANGE", {{"bill_id", other["bill_id"]}})["status"], "Y");
    EXPECT_EQ(orderStatus(other["order_header_id"]), "CANCEL");

    // Paid from the personal balance before the meeting: 2 hours at 120.00 come back.
    json finished = orderList("READY", "Y", "MEETING_ROOM");
    json paid;
    for (const json& row : finished) {
        if (row["order_status"] == "ALL_PAID") paid = row;
    }
    ASSERT_TRUE(paid.is_object());
    EXPECT_EQ(paid["is_cancel"], "Y");
    ASSERT_EQ(call("QN_APP_ORDER_CHANGE", {{"order_header_id", paid["order_header_id"]}})["status"],
              "Y");
    EXPECT_EQ(call("QN_APP_PERSON_ACCOUNT")["results"]["account_val"], "1520.50");

    // Instalments under way cannot be cancelled.
    for (const json& row : orderList("UNREADY", "N", "HOUSE_OR_STATION")) {
        // Only partly paid rows are tried, and each is refused with 2001.
        if (row["order_status"] != "PTLY_PD") continue;
        EXPECT_EQ(
            call("QN_APP_ORDER_CHANGE", {{"order_header_id", row["order_header_id"]}})["errorCode"],
            "2001");
    }
    // Giving neither order_header_id nor bill_id to cancel is 1005.
    EXPECT_EQ(call("QN_APP_ORDER_CHANGE")["errorCode"], "1005");
}

}  // namespace
}  // namespace gateway::testing
