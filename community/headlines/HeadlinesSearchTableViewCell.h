#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A search result: the title, up to three lines of summary in grey, and the time under them.
class HeadlinesSearchTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";

    HeadlinesSearchTableViewCell()
        : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
    static std::shared_ptr<HeadlinesSearchTableViewCell> create();

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> contentLable;
    std::shared_ptr<ui::Label> timeLable;

    void setDataWithDictionary(const nlohmann::json& headline);

private:
    void build();
};
