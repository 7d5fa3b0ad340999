#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/util/RequestSequence.h"
#include "meetings/rooms/ConferenceHeaderTableDelegate.h"
#include "meetings/rooms/ConferenceSearchForm.h"
#include "ui/TableView.h"

// The five-row form at the top of the meeting-room search: city, site, booking date, start
// time and hours. It fills itself from the site-list cache, the bookable dates and the chosen
// site's opening hours for the chosen day, asks its owner for a picker when a row is tapped,
// applies the pick and then hands the search to its owner. The rules are ConferenceSearchForm's;
// this view asks the gateway and shows the rows.
class ConferenceHeaderTableView : public ui::TableView,
                                  private ui::TableViewDataSource,
                                  private ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 40;
    enum Service { BookTimeScope = 1, ConferenceTime = 2 };

    // The form, its own rows' data source and delegate: the table holds them weakly, which it
    // can only once a shared_ptr holds the form, so it is made here.
    static std::shared_ptr<ConferenceHeaderTableView> create(ui::Rect frame);
    explicit ConferenceHeaderTableView(ui::Rect frame,
                                       ui::TableViewStyle style = ui::TableViewStyle::Plain);
    std::string typeName() const override { return "ConferenceHeaderTableView"; }

    // Held weakly: a screen that goes hears nothing more.
    ConferenceHeaderTableDelegate* headerDelegate() const { return headerDelegate_; }
    void setHeaderDelegate(ConferenceHeaderTableDelegate* delegate) { headerDelegate_ = delegate; }

    // Start-up, once the delegate is set: the rows from the cache, then the bookable dates,
    // whose answer asks the opening hours, whose answer runs the first search.
    void prepareCityAndProjectList();
    // A pick from the one-column picker, for the row tapped last.
    void pickerViewSelectNumber(int index);
    // A date from the date sheet, for the date row.
    void datePickerSelectedDate(const std::string& date);

    void requestMeetingRoomDataByRequestService(Service service);
    // Hands the search for the rows shown to the owner.
    void requestConferenceData();

    const ConferenceSearchForm& form() const { return form_; }
    int selectedCellRow() const { return selectedCellRow_; }

private:
    // TableViewDataSource, TableViewDelegate.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    void showDataError();
    void leaveForm();
    // Shows every row's value in the visible cells.
    void setCellDetailLabels();
    void follow(ConferenceSearchForm::Next next);
    // After a change of site or day a failed answer still runs the search, so that the rooms
    // shown are never another site's; at start-up it does not.
    void send(Service service, bool searchOnFailure);
    void didAnswer(Service service, uint64_t request, bool searchOnFailure, const RequestOperation&,
                   QNRequestManager::Answer answer);
    void didFail(Service service, uint64_t request, bool searchOnFailure, const RequestOperation*,
                 const foundation::Error& error);

    ui::WeakDelegate<ConferenceHeaderTableDelegate> headerDelegate_;
    ConferenceSearchForm form_;
    int selectedCellRow_ = 0;
    std::array<std::string, ConferenceSearchForm::kRowCount> cellTitleTextArray_;
    // The opening hours are asked again on every change of site or day; only the newest
    // answer counts.
    RequestSequence openingHours_;
};
