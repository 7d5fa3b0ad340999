#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// One free meeting room for the window chosen on the search: picture, seats, price, what the
// fee includes, the booking and the two amounts the gateway works out for it. "Submit Order"
// hands the room with its total and booked times to order submission. The search screen makes
// it, starts its details request and gives it the row texts and the price before pushing it.
class MeetingRoomDetailViewController : public ui::ViewController,
                                        private ui::TableViewDataSource,
                                        private ui::TableViewDelegate {
public:
    static constexpr const char* kTitleKey = "meetingroom.title";
    static constexpr int kFrameBoxTag = 300;

    // Keeps the booking request and asks the gateway for the room's details and amounts.
    void requestConferenceDetailsWithParameters(const nlohmann::json& request);

    // City and site joined by a bullet, date, start, hours.
    void setCellDetailTextArray(std::array<std::string, 4> texts) {
        cellDetailTextArray_ = std::move(texts);
    }
    void setPriceDesc(std::string price) { priceDesc_ = std::move(price); }

    // The footer button: the hand-off to order submission.
    void confrimCommitOrder();
    // The top-up bar button (created hidden): behind the login gate, the top-up screen.
    void selectHasBookedButton();
    bool checkIsLogin();

    const std::array<std::string, 4>& cellDetailTextArray() const { return cellDetailTextArray_; }
    const std::string& priceDesc() const { return priceDesc_; }
    const nlohmann::json& requestDetailsParameters() const { return requestDetailsParameters_; }
    const std::optional<nlohmann::json>& conferenceResultDictionary() const {
        return conferenceResultDictionary_;
    }
    const std::array<std::string, 2>& amountPriceArray() const { return amountPriceArray_; }
    const std::vector<std::string>& conferenceImageUrls() const { return conferenceImageUrls_; }

    std::shared_ptr<ui::ImageView> conferenceImageView;
    std::shared_ptr<ui::Label> synopsisTextView;
    std::shared_ptr<ui::TableView> conferenceDetailTable;
    std::shared_ptr<ui::Label> conferencePriceLabel;
    std::shared_ptr<ui::Label> conferenceCapacityLabel;
    std::shared_ptr<ui::Button> footerButton;
    std::shared_ptr<ui::Button> topupButton;

protected:
    void viewDidLoad() override;

private:
    // TableViewDataSource, TableViewDelegate.
    int numberOfSections(ui::TableView& table) override;
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;

    void setUpHeaderView();
    void setUpFooterView();
    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);
    // Puts the kept answer on the views (once both exist).
    void showResults();

    std::array<std::string, 4> cellDetailTextArray_;
    std::string priceDesc_;
    std::array<std::string, 4> cellLabelTextArray_;
    std::array<std::string, 2> amountCellTitleArray_;
    std::array<std::string, 2> amountPriceArray_;
    std::vector<std::string> conferenceImageUrls_;
    nlohmann::json requestDetailsParameters_ = nlohmann::json::object();
    std::optional<nlohmann::json> conferenceResultDictionary_;
    std::shared_ptr<ui::View> headerView_;
    std::shared_ptr<ui::View> frameBox_;
};
