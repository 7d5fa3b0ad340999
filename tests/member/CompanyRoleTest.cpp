// Who counts as the company's administrator, and what each row's menu offers.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "member/company/CompanyRole.h"

using nlohmann::json;

namespace {

// Tests who counts as the viewer's company administrator and what menu each member row offers.
// row() builds one member record that varies only in its is_myself mark and member_level, with a
// fixed id and name. viewerAdministers() judges a whole members list, while kindOf(), menuTitles()
// and toggledLevel() each read a single record; the menu cases run under CoreFixture.
json row(json myself, json level) {
    return {{"member_id", "M1"},
            {"member_name", "王芳"},
            {"is_myself", myself},
            {"member_level", level}};
}

}  // namespace

TEST(CompanyRoleTest, TheViewerAdministersOnlyOnceTheirOwnRowShowsTheAdministratorLevel) {
    struct Case {
        const char* what;
        json members;
        bool administers;
    };
    // Both marks must match exact strings: is_myself "Y" and member_level "1" as text. Lower case,
    // a number, null, a missing level or any other value does not count. Every own row must agree,
    // since an own ordinary row beside an own administrator row gives false. Entries that are not
    // objects are skipped rather than spoiling the list.
    const Case cases[] = {
        {"nothing loaded yet", json::array(), false},
        {"no list at all", json(), false},
        {"not a list", json::object(), false},
        {"own row, administrator", json::array({row("Y", "1"), row("N", "0")}), true},
        {"own row further down", json::array({row("N", "0"), row("N", "1"), row("Y", "1")}), true},
        {"own row, ordinary", json::array({row("Y", "0"), row("N", "1")}), false},
        {"others only, administrators among them", json::array({row("N", "1"), row("N", "1")}),
         false},
        {"own level null", json::array({row("Y", nullptr)}), false},
        {"own level missing", json::array({json{{"is_myself", "Y"}}}), false},
        {"own level as a number", json::array({row("Y", 1)}), false},
        {"own level of no kind", json::array({row("Y", "2")}), false},
        {"own mark in lower case", json::array({row("y", "1")}), false},
        {"two own rows that disagree", json::array({row("Y", "1"), row("Y", "0")}), false},
        {"two own administrator rows", json::array({row("Y", "1"), row("Y", "1")}), true},
        {"rows that are no records", json::array({"Y", 1, nullptr, row("Y", "1")}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompanyRole::viewerAdministers(c.members), c.administers) << c.what;
    }
}

class CompanyRoleMenuTest : public CoreFixture {};

TEST_F(CompanyRoleMenuTest, EachKindOfRowHasItsMenuAndARowOfNoKindHasNone) {
    struct Case {
        const char* what;
        json member;
        CompanyRole::RowKind kind;
        std::vector<std::string> titles;
        const char* toggledTo;
    };
    // Only rows of other members offer deletion, and own ordinary rows and unknown rows get no
    // menu. toggledLevel gives "1" only when the level is "0" and "0" in every other case, even
    // for unknown rows. For example, level "9" gives "0", a null mark with level "0" gives "1",
    // and a record with no level gives "0".
    const Case cases[] = {
        {"own administrator row",
         row("Y", "1"),
         CompanyRole::RowKind::OwnAdministrator,
         {"取消管理员"},
         "0"},
        {"another ordinary member",
         row("N", "0"),
         CompanyRole::RowKind::OtherOrdinary,
         {"设为管理员", "删除成员"},
         "1"},
        {"another administrator",
         row("N", "1"),
         CompanyRole::RowKind::OtherAdministrator,
         {"取消管理员", "删除成员"},
         "0"},
        {"own ordinary row", row("Y", "0"), CompanyRole::RowKind::OwnOrdinary, {}, "1"},
        {"mark of no kind", row("X", "1"), CompanyRole::RowKind::Unknown, {}, "0"},
        {"level of no kind", row("N", "9"), CompanyRole::RowKind::Unknown, {}, "0"},
        {"null mark", row(nullptr, "0"), CompanyRole::RowKind::Unknown, {}, "1"},
        {"nothing", json::object(), CompanyRole::RowKind::Unknown, {}, "0"},
        {"not a record", json("M1"), CompanyRole::RowKind::Unknown, {}, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompanyRole::kindOf(c.member), c.kind) << c.what;
        EXPECT_EQ(CompanyRole::menuTitles(c.member), c.titles) << c.what;
        EXPECT_EQ(CompanyRole::toggledLevel(c.member), c.toggledTo) << c.what;
    }
}
