#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/widgets/CustomBGImageView.h"
#include "ui/TableView.h"

// A list of one page on a screen, where one answer brings every row: the table with its pull
// controls, the rows of the last answer that brought a list, and the empty-state picture as the
// table's background view, so a list that shows it stays in place and can be pulled again.
// Pulling up asks for nothing and ends at once. The screen stays the table's data source and
// delegate (its rows are its own), sends the request it is asked for and gives back how it went;
// each outcome ends the pull-down:
// - didAnswer: the answer's rows replace those shown and the picture goes;
// - showEmpty: nothing to show (a refusal, an answer without a list, nobody to ask for); the
//   rows shown stay, the picture behind them;
// - didFail: the answer never came; rows and picture stay as they are.
class PulledList : public std::enable_shared_from_this<PulledList> {
public:
    // Sends the one request; the screen answers it with one of the outcomes above. Hand it a
    // weak callback to the screen.
    using Send = std::function<void()>;

    struct Options {
        std::string name;  // the table's, as scripts find it
        ui::Rect area;     // of the table and its picture in the host view
    };

    // Builds the table into `host`; nothing is asked until begin or a pull.
    static std::shared_ptr<PulledList> make(ui::View& host, Options options, Send send);

    // Asks under the pull-down control, as a pull does (before the list is in a window, only
    // the request goes: the list opens at rest).
    void begin();

    void didAnswer(nlohmann::json rows);
    void showEmpty();
    void didFail();

    int shownCount() const { return static_cast<int>(rows_.size()); }
    // Null past the end.
    const nlohmann::json* shownRow(int index) const;

    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<CustomBGImageView> emptyPicture;  // the table's background while shown

private:
    void reload();
    void loadMore();

    nlohmann::json rows_ = nlohmann::json::array();
    Send send_;
};
