/*
 * MembersList is a TableViewMenu built from JSON member records for the swipe-menu tests. Each row
 * is a reusable TableMenuCell, 110 pt high and as wide as the screen, with the menu titles held in
 * menu. Every show, hide, delete, menu choice and row selection is appended to a vector that the
 * tests read and clear. The show, hide and delete overrides append first and then call the base
 * class, so the list's own open-row bookkeeping still runs.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/widgets/TableViewMenu.h"
#include "ui/Screen.h"

// A members list as the member centre builds one: one card a row, 110 pt high, each row with
// the menu titles the test gives; it writes down what its rows tell it.
class MembersList : public TableViewMenu {
public:
    std::vector<nlohmann::json> members;
    std::vector<std::string> menu{"设为管理员", "删除"};
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> chosen;
    std::vector<int> selected;

    MembersList() { isAllowScroll = 1; }

    int numberOfRows(ui::TableView&, int) override { return static_cast<int>(members.size()); }
    double heightForRow(ui::TableView&, ui::IndexPath) override { return 110; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override {
        // Cells are reused under the identifier "member", and a new one is made only when none is
        // free.
        auto cell = std::dynamic_pointer_cast<TableMenuCell>(table.dequeueReusableCell("member"));
        if (!cell)
            cell = std::make_shared<TableMenuCell>(ui::TableViewCellStyle::Default, "member");
        cell->setMenuActionDelegate(this);
        // Every cell, new or reused, is configured again with the current menu titles and row
        // index.
        cell->configWithData(indexPath, menu, {0, 0, ui::Screen::main().width(), 110});
        // numberOfRows returns members.size(), so the row index is always in range here.
        cell->setDataWithDictionary(members[static_cast<size_t>(indexPath.row)]);
        return cell;
    }
    void didSelectRow(ui::TableView&, ui::IndexPath indexPath) override {
        selected.push_back(indexPath.row);
    }

    void tableMenuDidShowInCell(TableMenuCell* cell) override {
        calls.push_back("didShow");
        TableViewMenu::tableMenuDidShowInCell(cell);
    }
    void tableMenuDidHideInCell(TableMenuCell* cell) override {
        // A null cell is recorded as "didHide none", which the reset and the isTouch test depend
        // on.
        calls.push_back(cell ? "didHide" : "didHide none");
        TableViewMenu::tableMenuDidHideInCell(cell);
    }
    void deleteCell(TableMenuCell* cell) override {
        calls.push_back("delete");
        TableViewMenu::deleteCell(cell);
    }
    void menuChooseIndex(int row, int index) override { chosen.push_back({row, index}); }

    static std::vector<nlohmann::json> someMembers(int count) {
        std::vector<nlohmann::json> list;
        for (int i = 0; i < count; ++i) {
            list.push_back({{"member_name", "会员" + std::to_string(i + 1)},
                            {"phone", "1380000000" + std::to_string(i)},
                            {"email", "m" + std::to_string(i + 1) + "@example.com"}});
        }
        return list;
    }
};
