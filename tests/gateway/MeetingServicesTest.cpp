/*
 * Tests the meeting room services: opening hours per site and day of the week, free rooms for a
 * window, a room's details and amounts, booking through order submission, and the member's list of
 * meetings. freeRooms, freeRoomIds and details wrap the services. freeRoomIds keeps rooms in
 * answer order, so the tests compare ordered lists of ids. The outcomes rest on the bookings the
 * CommerceTest data already holds and on the fixture's clock, which shows in the "already begun"
 * and "later today" cases.
 */
#include "CommerceTestSupport.h"

namespace gateway::testing {
namespace {

class MeetingServicesTest : public CommerceTest {
protected:
    json freeRooms(const std::string& site, const std::string& day, const std::string& start,
                   const std::string& hours) {
        // An empty user_id stands for no member; FreeRoomRefusals shows the field may be left out
        // too.
        return open("QN_APP_CONFERENCE_AVAILABLE", {{"project_id", site},
                                                    {"start_date", day},
                                                    {"start_time", start},
                                                    {"hours", hours},
                                                    {"user_id", ""}});
    }
    std::vector<std::string> freeRoomIds(const std::string& site, const std::string& day,
                                         const std::string& start, const std::string& hours) {
        // A refused answer fails the expectation but still returns: a null results gives an empty
        // list, because iterating a null json yields nothing.
        json answer = freeRooms(site, day, start, hours);
        EXPECT_EQ(answer["status"], "Y") << answer.dump();
        std::vector<std::string> ids;
        for (const json& room : answer["results"]) ids.push_back(room["conference_id"]);
        return ids;
    }
    // The booking request of the room detail.
    json details(const std::string& room, const std::string& day, const std::string& start,
                 const std::string& end, const std::string& site = "P1101") {
        // Goes through call, which the OAuth test of 1001 below shows is the member route.
        return call("QN_APP_CONFERENCE_DETAILS", {{"book_date", day},
                                                  {"start_time", start},
                                                  {"end_time", end},
                                                  {"conference_id", room},
                                                  {"project_id", site}});
    }
    using Ids = std::vector<std::string>;
};

TEST_F(MeetingServicesTest, OpeningHoursFollowTheSiteAndTheDayOfTheWeek) {
    struct Case {
        const char* site;
        const char* day;
        const char* open;
        const char* close;
    };
    // On a day a site is closed, opening equals closing, so no window fits; times need not be on
    // the hour.
    const Case cases[] = {
        {"P1101", "2026-03-10", "09:00", "18:00"},  // a Tuesday
        {"P1101", "2026-03-14", "10:00", "16:00"},  // a Saturday
        {"P1102", "2026-03-10", "08:00", "21:00"},
        {"P3101", "2026-03-15", "09:30", "18:30"},  // on the half hour, Sunday too
        {"P4401", "2026-03-10", "09:00", "18:00"},
        {"P4401", "2026-03-14", "09:00", "09:00"},  // closed at weekends: no time to book
    };
    for (const Case& c : cases) {
        json answer = open("QN_APP_CONFERENCE_TIME", {{"project_id", c.site}, {"use_date", c.day}});
        ASSERT_EQ(answer["status"], "Y") << answer.dump();
        EXPECT_EQ(answer["results"]["conference_start_time"], c.open) << c.site << " " << c.day;
        EXPECT_EQ(answer["results"]["conference_end_time"], c.close) << c.site << " " << c.day;
    }
    // An unknown site answers 2001, and a date not written as YYYY-MM-DD answers 1005.
    EXPECT_EQ(open("QN_APP_CONFERENCE_TIME",
                   {{"project_id", "P0000"}, {"use_date", "2026-03-10"}})["errorCode"],
              "2001");
    EXPECT_EQ(open("QN_APP_CONFERENCE_TIME",
                   {{"project_id", "P1101"}, {"use_date", "10.03.2026"}})["errorCode"],
              "1005");
}

TEST_F(MeetingServicesTest, FreeRoomsAreThoseNotBookedForAnyPartOfTheWindow) {
    // The colleague holds 长城厅 tomorrow 10:00-12:00, the demo member 黄山厅 15:00-17:00.
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-11", "10:00", "2"), (Ids{"M110102", "M110103"}));
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-11", "11:30", "1"), (Ids{"M110102", "M110103"}));
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-11", "12:00", "2"),
              (Ids{"M110101", "M110102", "M110103"}));
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-11", "14:00", "2"), (Ids{"M110101", "M110103"}));
    // Later today, still to come.
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-10", "15:00", "1"),
              (Ids{"M110101", "M110102", "M110103"}));

    struct Empty {
        const char* name;
        const char* site;
        const char* day;
        const char* start;
        const char* hours;
    };
    // Whole windows must lie within opening hours: 17:00 plus 2 hours ends at 19:00, after 18:00,
    // and 08:00 is before 09:00. Starts must be on the hour or half hour.
    const Empty empty[] = {
        {"already begun", "P1101", "2026-03-10", "14:30", "1"},
        {"past closing", "P1101", "2026-03-11", "17:00", "2"},
        {"before opening", "P1101", "2026-03-11", "08:00", "2"},
        {"not on the half hour", "P1101", "2026-03-11", "10:15", "1"},
        {"a site without rooms", "P1103", "2026-03-11", "10:00", "1"},
        {"closed at weekends", "P4401", "2026-03-14", "10:00", "1"},
        {"past the bookable days", "P1101", "2026-03-24", "10:00", "1"},
    };
    for (const Empty& c : empty) {
        EXPECT_TRUE(freeRoomIds(c.site, c.day, c.start, c.hours).empty()) << c.name;
    }
}

TEST_F(MeetingServicesTest, FreeRoomRowsKeepTheirNullPictures) {
    // A null picture list and an empty one stay distinct, and the picture paths are served as
    // static files.
    json rooms = freeRooms("P1101", "2026-03-11", "12:00", "1")["results"];
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0]["conference_name"], "长城厅");
    EXPECT_EQ(rooms[0]["conference_capacity"], 10);
    EXPECT_EQ(rooms[0]["price_desc"], "¥120.00/小时");
    EXPECT_EQ(rooms[0]["conference_img_paths"][0]["conference_img_path"],
              "/static/rooms/m110101-1.png");
    EXPECT_TRUE(rooms[1]["conference_img_paths"].is_null());
    EXPECT_EQ(rooms[2]["conference_img_paths"], json::array());
    auto picture = get("/static/rooms/m110101-1.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
}

TEST_F(MeetingServicesTest, FreeRoomRefusals) {
    // Refused: zero hours, hours in words, an unpadded start time and a day that doesn't exist.
    // Hours sent as a number are taken.
    EXPECT_EQ(freeRooms("P1101", "2026-03-11", "10:00", "0")["errorCode"], "1005");
    EXPECT_EQ(freeRooms("P1101", "2026-03-11", "10:00", "two")["errorCode"], "1005");
    EXPECT_EQ(freeRooms("P1101", "2026-03-11", "9:00", "1")["errorCode"], "1005");
    EXPECT_EQ(freeRooms("P1101", "2026-02-30", "10:00", "1")["errorCode"], "1005");
    EXPECT_EQ(freeRooms("P0000", "2026-03-11", "10:00", "1")["errorCode"], "2001");
    EXPECT_EQ(open("QN_APP_CONFERENCE_AVAILABLE", {{"project_id", "P1101"},
                                                   {"start_date", "2026-03-11"},
                                                   {"start_time", "10:00"},
                                                   {"hours", 2}})["status"],
              "Y")
        << "hours as a number, no member";
}

TEST_F(MeetingServicesTest, DetailsComputeBothAmountsForTheWindow) {
    json answer = details("M110101", "2026-03-11", "13:00", "15:00");
    ASSERT_EQ(answer["status"], "Y") << answer.dump();
    const json& room = answer["results"];
    EXPECT_EQ(room["conference_id"], "M110101");
    EXPECT_EQ(room["conference_name"], "长城厅");
    EXPECT_EQ(room["conference_capacity"], 10);
    // pay_amount 240.00 matches two hours at the ¥120.00 an hour that
    // FreeRoomRowsKeepTheirNullPictures shows. order_amount differs from it for this room.
    EXPECT_EQ(room["order_amount"], "300.00");
    EXPECT_EQ(room["pay_amount"], "240.00");
    EXPECT_EQ(room["conference_fac_info"], "投影仪、白板、视频会议设备、饮用水和茶歇");
    EXPECT_EQ(room["conference_img_paths"].size(), 2u);

    json plain = details("M110103", "2026-03-11", "09:30", "12:30")["results"];
    // Three hours at 136.50 is 45.50 an hour; here both amounts are equal, and amounts are texts
    // with two decimals.
    EXPECT_EQ(plain["order_amount"], "136.50");
    EXPECT_EQ(plain["pay_amount"], "136.50");
    EXPECT_TRUE(plain["conference_fac_info"].is_null());

    struct Case {
        const char* name;
        const char* room;
        const char* start;
        const char* end;
        const char* site;
        const char* errorCode;
    };
    // An overlap, full or partial, answers 2002. A room of another site answers 2001, like an
    // unknown room. A reversed window, a part hour such as ninety minutes, or running past closing
    // answers 1005.
    const Case cases[] = {
        {"taken", "M110101", "10:00", "12:00", "P1101", "2002"},
        {"partly taken", "M110101", "11:00", "13:00", "P1101", "2002"},
        {"room of another site", "M110201", "10:00", "12:00", "P1101", "2001"},
        {"unknown room", "M0", "10:00", "12:00", "P1101", "2001"},
        {"ends before it starts", "M110103", "12:00", "10:00", "P1101", "1005"},
        {"ninety minutes", "M110103", "10:00", "11:30", "P1101", "1005"},
        {"after closing", "M110103", "17:00", "19:00", "P1101", "1005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(details(c.room, "2026-03-11", c.start, c.end, c.site)["errorCode"], c.errorCode)
            << c.name;
    }
    EXPECT_EQ(oauth("QN_APP_CONFERENCE_DETAILS",
                    {{"book_date", "2026-03-11"},
                     {"start_time", "13:00"},
                     {"end_time", "15:00"},
                     {"conference_id", "M110101"},
                     {"project_id", "P1101"}},
                    "")["errorCode"],
              "1001");
}

TEST_F(MeetingServicesTest, ABookedRoomIsNoLongerFreeForItsWindow) {
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-11", "13:00", "2"),
              (Ids{"M110101", "M110102", "M110103"}));
    // The room detail hands the booking to order submission, which makes the order.
    json room = details("M110103", "2026-03-11", "13:00", "15:00")["results"];
    // The bill charges the pay_amount that the details computed for the same window.
    json bill = placeOrder(meetingOrder(room["conference_id"], "2026-03-11", "13:00", "15:00"));
    EXPECT_EQ(bill["bill_amount"], room["pay_amount"]);

    // Booked 13:00-15:00, M110103 drops out of 14:00-15:00 but is back at 15:00. M110102 is
    // missing there because of its 15:00-17:00 booking.
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-11", "14:00", "1"), (Ids{"M110101", "M110102"}));
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-11", "15:00", "1"), (Ids{"M110101", "M110103"}));
    EXPECT_EQ(details("M110103", "2026-03-11", "12:00", "14:00")["errorCode"], "2002");

    // After the order goes through QN_APP_ORDER_CHANGE, the window is free again for all three
    // rooms.
    call("QN_APP_ORDER_CHANGE", {{"order_header_id", bill["order_header_id"]}});
    EXPECT_EQ(freeRoomIds("P1101", "2026-03-11", "14:00", "1"),
              (Ids{"M110101", "M110102", "M110103"}));
}

TEST_F(MeetingServicesTest, BookedMeetingsOfTheMemberInTimeOrder) {
    json answer = call("QN_APP_MY_CONFERENCE", {{"user_id", "10001"}});
    ASSERT_EQ(answer["status"], "Y") << answer.dump();
    const json& meetings = answer["results"];
    // Twelve past meetings, one under way and two to come; the cancelled one is left out.
    ASSERT_EQ(meetings.size(), 15u);
    // Dates and times are zero-padded, so comparing date plus start time as strings orders them in
    // time.
    for (std::size_t i = 1; i < meetings.size(); ++i) {
        EXPECT_LE(meetings[i - 1]["book_date"].get<std::string>() +
                      meetings[i - 1]["conference_start_time"].get<std::string>(),
                  meetings[i]["book_date"].get<std::string>() +
                      meetings[i]["conference_start_time"].get<std::string>());
    }
    const json& last = meetings.back();
    EXPECT_EQ(last["conference_name"], "长城厅");
    EXPECT_EQ(last["book_date"], "2026-03-12");
    EXPECT_EQ(last["conference_start_time"], "10:00");
    EXPECT_EQ(last["conference_end_time"], "12:00");
    EXPECT_EQ(last["conference_img_path"], "/static/rooms/m110101-1.png");
    const json& beforeLast = meetings[meetings.size() - 2];
    EXPECT_EQ(beforeLast["conference_name"], "黄山厅");
    EXPECT_TRUE(beforeLast["conference_img_path"].is_null());

    // A numeric user_id gives the same list. Another member's id answers 1001, no id answers 1005,
    // and a new member gets an empty list, not null.
    EXPECT_EQ(call("QN_APP_MY_CONFERENCE", {{"user_id", 10001}})["results"], meetings);
    EXPECT_EQ(call("QN_APP_MY_CONFERENCE", {{"user_id", "10002"}})["errorCode"], "1001");
    EXPECT_EQ(call("QN_APP_MY_CONFERENCE")["errorCode"], "1005");
    std::string newcomer = registerAndSignIn("13700000002");
    EXPECT_EQ(
        callAs(newcomer, "QN_APP_MY_CONFERENCE", {{"user_id", userIdOf(newcomer)}})["results"],
        json::array());
}

}  // namespace
}  // namespace gateway::testing
