#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TableViewDataSource.h"

// The rows of a list widget (PagedList, PulledList) shown by their "id", so that a test reads
// which rows a table shows.
template <class List>
class IdRowsDataSource : public ui::TableViewDataSource {
public:
    std::shared_ptr<List> list;

    int numberOfRows(ui::TableView&, int) override { return list->shownCount(); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
        const nlohmann::json* row = list->shownRow(at.row);
        cell->textLabel()->setText(row ? row->value("id", "") : "");
        return cell;
    }
};
