#include <gtest/gtest.h>

#include "meetings/rooms/FreeRoomList.h"

using nlohmann::json;

namespace {

ConferenceSearchForm formFor(const std::string& date) {
    ConferenceSearchForm form;
    form.takeDateRange(date, "2026-03-23");
    return form;
}

}  // namespace

// Rooms belong to the newest search and to the form it was sent with: an older answer, or any
// answer once the form has changed, lists nothing, and a room is handed out with its own form.
TEST(FreeRoomListTest, RoomsBelongToTheNewestSearchAndTheFormThatSentIt) {
    FreeRoomList list;
    const json rooms = json::array({{{"conference_id", "M1"}}, {{"conference_id", "M2"}}});
    uint64_t first = list.beginSearch(formFor("2026-03-10"));
    ConferenceSearchForm tomorrow = formFor("2026-03-11");
    uint64_t second = list.beginSearch(tomorrow);
    EXPECT_FALSE(list.take(first, rooms)) << "an earlier search";
    EXPECT_FALSE(list.rooms());
    EXPECT_FALSE(list.roomAt(0));

    ASSERT_TRUE(list.take(second, rooms));
    EXPECT_EQ(list.count(), 2u);
    tomorrow.takeDateRange("2026-03-12", "2026-03-23");  // the form moves on; the rooms' stays
    auto tapped = list.roomAt(1);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->room["conference_id"], "M2");
    EXPECT_EQ(tapped->form.row(ConferenceSearchForm::DateRow), "2026-03-11");
    EXPECT_FALSE(list.roomAt(2));

    list.drop();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_FALSE(list.roomAt(0));
    EXPECT_FALSE(list.take(second, rooms)) << "dropped with the change";

    uint64_t third = list.beginSearch(tomorrow);
    ASSERT_TRUE(list.take(third, json("no list")));
    ASSERT_TRUE(list.rooms());
    EXPECT_EQ(*list.rooms(), json::array());
}
