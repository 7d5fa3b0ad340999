#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// "我的会议": the signed-in member's meeting-room bookings, read once when the screen loads.
// Only the meeting-room search's "booked" bar button opens it, behind the login gate.
class MyConferenceViewController : public ui::ViewController,
                                   private ui::TableViewDataSource,
                                   private ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "我的会议";
    static constexpr double kRowHeight = 60;

    void requestMyConference();
    const nlohmann::json& myConferenceList() const { return myConferenceList_; }

    std::shared_ptr<ui::TableView> myConferenceTable;

protected:
    void viewDidLoad() override;

private:
    // TableViewDataSource, TableViewDelegate.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;

    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);
    void didFail(const RequestOperation*, const foundation::Error& error);
    void showNoResult();

    nlohmann::json myConferenceList_ = nlohmann::json::array();
};
