#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/cache/SiteChoice.h"
#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomDatePickerView.h"
#include "core/widgets/CustomPickerView.h"
#include "sites/TourForm.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// The site-visit form of a signed-in member: city and site, name, mobile number and e-mail
// address (filled in from the member's record), a date and one of the gateway's visit start
// times still to come. Submit checks the rows one at a time and books the visit; the gateway's
// answer is shown and its OK takes the member back (the answer shows also when the member has
// left the form meanwhile). A second tap while the booking runs does nothing, so one tap books
// one visit. What the rows hold and the rules behind them are the plain `TourForm`.
class BookTourViewController : public ui::ViewController,
                               public ui::TextFieldDelegate,
                               private ui::TableViewDataSource,
                               private ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr const char* kSubmitTitle = "确认提交";
    using Row = TourForm::Row;
    using enum TourForm::Row;

    void prepareCityAndProjectList();
    void requestTourTime();
    // Keeps the value of row 0, 1, 5 or 6 and shows it.
    void setCellDetailLabelWithCellRowLabelText(int row, const std::string& text);
    // The start times still possible on the date row's day.
    std::vector<std::string> afterFilterCanNotUseStartTimeBackArray() const;
    void confrimCommitTour();
    // Copies the text rows into the values and checks the form; false after the alert.
    bool checkTourCellConformRequest();
    void commitProjetVisitRequest();
    void hiddenPickerViews();
    void cellDetailFieldResignFirstResponder();

    // ui::TextFieldDelegate.
    void didBeginEditing(ui::TextField& field) override;
    void didEndEditing(ui::TextField& field) override;
    bool shouldReturn(ui::TextField& field) override;

    const TourForm::Rows& cellDetailMArray() const { return form_.rows(); }
    std::optional<nlohmann::json> nowLocationProjectId() const { return form_.projectId(); }
    const std::optional<std::vector<std::string>>& startTimeMArray() const {
        return form_.startTimes();
    }
    bool isVisitRequestRunning() const { return form_.isVisitRunning(); }
    const std::shared_ptr<ui::TableView>& tourTableView() const { return tourTableView_; }
    const std::shared_ptr<CustomPickerView>& myPickerView() const { return myPickerView_; }
    const std::shared_ptr<CustomDatePickerView>& datePickerView() const { return datePickerView_; }

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    void setUpTourTableView();
    void setUpMyPickerView();
    void setUpDatePickerView();
    // Shows a row's value as the form holds it.
    void showRow(int row);
    void showDataError();
    void popForm();
    // OK in a picker of cities or sites: the row of the list it showed.
    void didPickCity(const SiteChoice::Offer& shown, int row);
    void didPickSite(const SiteChoice::Offer& shown, int row);
    // OK in the time picker: the row of the times it showed.
    void didPickTime(const std::vector<std::string>& shown, int row);
    void didPickDate(const std::string& date);
    // The text field of a text row while its cell is on screen.
    std::shared_ptr<ui::TextField> fieldOfRow(int row) const;

    void didAnswerTourTime(const RequestOperation&, QNRequestManager::Answer answer);
    static void didAnswerVisit(ui::WeakHandle<BookTourViewController> form, const RequestOperation&,
                               QNRequestManager::Answer answer);
    static void didFailVisit(ui::WeakHandle<BookTourViewController> form, const RequestOperation*,
                             const foundation::Error& error);
    void visitRequestEnded();

    TourForm form_;
    std::array<std::string, kRowCount> cellTitleTextArray_;
    std::shared_ptr<ui::TableView> tourTableView_;
    std::shared_ptr<CustomPickerView> myPickerView_;
    std::shared_ptr<CustomDatePickerView> datePickerView_;
    std::weak_ptr<ui::View> nowEdittingTextFiled_;
};
