#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomDatePickerView.h"
#include "core/widgets/CustomPickerView.h"
#include "meetings/rooms/ConferenceHeaderTableDelegate.h"
#include "meetings/rooms/ConferenceHeaderTableView.h"
#include "meetings/rooms/FreeRoomList.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// Where a member finds a free meeting room: the search form on top (city, site, date, start,
// hours) and the rooms free in that window below it. Every change in the form searches again;
// a tap on a room (signed in) opens its detail with the booking. The home page and a site page
// push it after storing the chosen city and site and the meeting-room product type.
class MeetingRoomViewController : public ui::ViewController,
                                  public ConferenceHeaderTableDelegate,
                                  private ui::TableViewDataSource,
                                  private ui::TableViewDelegate {
public:
    static constexpr const char* kTitleKey = "meetingroom.title";
    static constexpr const char* kBookedKey = "meetingroompage.barbuttonitem.booked.title";
    static constexpr double kRowHeight = 135;
    static constexpr double kHeaderHeight = 220;

    // ConferenceHeaderTableDelegate.
    void conferenceFormChanged() override;
    void requestConferenceAvailableDataWithParameters(
        const std::optional<nlohmann::json>& parameters) override;
    void headerTableUseCustomPickerSelectCellDetailWithDataItems(
        const std::vector<std::string>& items, bool isStartDateCell) override;
    void projectListNullDataPopViewController() override;

    bool checkIsLogin();
    // The "booked" bar button (created hidden): the member's booked meetings.
    void selectHasBookedButton();

    // The rooms shown; none before the newest search has found any and after a search with
    // nothing to ask.
    const std::optional<nlohmann::json>& conferenceAvailableArray() const { return rooms_.rooms(); }

    std::shared_ptr<ui::TableView> meetingRoomTableView;
    std::shared_ptr<ConferenceHeaderTableView> headerTable;
    std::shared_ptr<CustomPickerView> myPickerView;
    std::shared_ptr<CustomDatePickerView> datePickerView;
    std::shared_ptr<ui::Button> bookedButton;

protected:
    void viewDidLoad() override;

private:
    // TableViewDataSource, TableViewDelegate.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;
    double heightForFooter(ui::TableView& table, int section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    void didAnswer(uint64_t search, const RequestOperation&, QNRequestManager::Answer answer);
    void showRooms(uint64_t search, nlohmann::json rooms);
    // The rows go (they belonged to the form as it was); the overlay shows or not.
    void clearRooms(bool overlay);
    void didPickRow(int row);
    void didPickDate(const std::string& date);

    // Searches are never cancelled; only the newest one's answer is shown, and a change of the
    // form takes the rooms away until it comes.
    FreeRoomList rooms_;
};
