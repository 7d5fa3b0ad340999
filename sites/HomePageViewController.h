#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/cache/SiteChoice.h"
#include "core/gateway/QNRequestManager.h"
#include "core/startup/HomePageRefreshing.h"
#include "core/widgets/CustomPickerView.h"
#include "core/widgets/ImageRollingCycleView.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The first tab root: where a booking starts. A banner of the gateway's pictures; a panel with
// three tabs (temporary desk, meeting room, site visit) over the city and site rows and the
// confirm button; at the bottom a picture with the long-term prices over the open desk and
// private office buttons. Starting a booking records the city and site in ProjectListData and
// the product type in BookStationShareData, then pushes the booking form, the meeting-room
// search or (behind the login gate) the visit form.
//
// The rows come from the site-list cache and are reset to the first city and its first site on
// every appearance and every return to the foreground. Gateway answers, the pickers and the
// banner's timer hold the screen weakly.
class HomePageViewController : public ui::ViewController,
                               public HomePageRefreshing,
                               private ui::TableViewDataSource,
                               private ui::TableViewDelegate {
public:
    static constexpr const char* kNoDataMessage = "没有数据，请确认网络已连接";
    static constexpr int kFirstTabTag = 100;
    static constexpr int kOpenStationTag = 200;
    static constexpr int kOfficeRoomTag = 201;
    static constexpr double kRowHeight = 40;
    // What the tabs book: a temporary desk, a meeting room, a site visit.
    enum BookType { TempOfficeTab = 1, MeetingRoomTab = 2, SiteVisitTab = 3 };

    // Asks for the banner again and resets the rows from the cache (which asks the gateway
    // while it holds no site list).
    void prepareCityAndProjectList() override;
    void requestTopBannerData();
    void requestCityAndProjectList();
    // Writes a row's value and shows it.
    void setCellDetailLabelWithCellRow(int row, const std::string& text);

    // Actions.
    void changeBookType(ui::Control& sender);
    void selectedConfrimBookButton();
    void bookLongTimeOffice(ui::Control& sender);

    const std::shared_ptr<ImageRollingCycleView>& topBannerView() const { return topBannerView_; }
    const std::shared_ptr<ui::TableView>& dropBoxTable() const { return dropBoxTable_; }
    const std::shared_ptr<ui::Button>& confrimBookButton() const { return confrimBookButton_; }
    const std::shared_ptr<CustomPickerView>& myPickerView() const { return myPickerView_; }
    const std::array<std::string, 2>& cellDetailMArray() const { return cellDetailMArray_; }
    int nowBookType() const { return nowBookType_; }
    int nowSelectedButtonTag() const { return nowSelectedButtonTag_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // TableViewDataSource, TableViewDelegate.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath path) override;
    double heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    void buildBookingPanel(double bannerHeight, double panelHeight);
    void buildBottom(double bannerHeight, double panelHeight);
    // A new choice from the cache (false without a site list, after running `ifEmpty`); any
    // open picker closes.
    bool resetChoice(const std::function<void()>& ifEmpty = nullptr);
    // The rows show the first city of the cache and its first site.
    void showFirstCityAndSite();
    void showChoice();
    // OK in the picker of cities or sites: the row of the list it showed.
    void didPick(const SiteChoice::Offer& shown, int row);
    // The city and site to book for, recorded in the cache; false (after the alert) when there
    // are none to record.
    bool recordChosenSite();
    void push(std::shared_ptr<ui::ViewController> screen);

    void didAnswerBanner(const RequestOperation&, QNRequestManager::Answer answer);
    void didFailBanner(const RequestOperation*, const foundation::Error& error);
    void didAnswerProjectList(const RequestOperation&, QNRequestManager::Answer answer);

    std::shared_ptr<ImageRollingCycleView> topBannerView_;
    std::shared_ptr<ui::View> changeBookTypeView_;
    std::shared_ptr<ui::TableView> dropBoxTable_;
    std::shared_ptr<ui::Button> confrimBookButton_;
    std::shared_ptr<CustomPickerView> myPickerView_;
    std::array<std::string, 3> bookTypeTitleArray_;
    std::array<std::string, 2> cellTitleTextArray_;
    std::array<std::string, 2> cellDetailMArray_;
    SiteChoice choice_;
    int nowSelectedButtonTag_ = kFirstTabTag;
    int nowBookType_ = TempOfficeTab;
};
