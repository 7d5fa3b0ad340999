#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/CustomBGImageView.h"
#include "core/widgets/CustomPickerView.h"
#include "core/widgets/ParentController.h"
#include "sites/locations/OfficeLocationHeadView.h"
#include "sites/locations/OfficeLocationList.h"
#include "ui/Button.h"
#include "ui/MapView.h"
#include "ui/ProgressHUD.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"

class MapTitleView;

// The office-locations tab: the sites of one city, picked with the city button on the bar, as a
// list of picture rows or as pins on a map (the switch under the bar moves between the two
// halves of one scroll view). A row, or the detail button in a pin's call-out, opens the site
// page. Cities are asked once; the sites of the chosen city on every choice and every pull.
class OfficeLocationViewController : public ParentController,
                                     private ui::TableViewDataSource,
                                     private ui::TableViewDelegate,
                                     private ui::MapViewDelegate,
                                     private CustomPickerViewDelegate {
public:
    static constexpr const char* kTitle = "办公位置";
    static constexpr const char* kNoSitePinTitle = "没有详细的地址介绍";
    static constexpr double kRegionSpan = 0.02;

    const OfficeLocationList& list() const { return list_; }

    // The requests: cities (once), the price types, the sites of the city at `index`.
    void requesetCityNameData();
    void getPriceTypeData();
    void getDataWithCityNumber(int index);

    // The city button: shows the picker of cities (when there are any and no sites are
    // loading).
    void rightButtonAction();
    // The picker's OK.
    void selectOKButtonToRow(int row) override;
    // The switch: the list (tag 10) or the map (tag 11).
    void selectAction(ui::Button& button);
    // The list's empty-state picture off, or on; either ends the pull-down.
    void showTableView();
    void hideTableView();
    void loadNewData();
    void loadMoreData();

    // Puts the pins of a city's sites on the map and moves the map to them; pins are only added.
    void setPointDataWithArray(const nlohmann::json& sites, const std::optional<std::string>& city);
    // The call-out's detail button: the site page of the selected pin's site.
    void detailButtonAction();
    // Dresses a call-out panel as the "no data" panel (kept for the panel; nothing shows it).
    void createMaptitleViewBackgroundImage(MapTitleView& view);

    // The row of the pin selected last, and the city that pin came with.
    const std::optional<nlohmann::json>& pinDict() const { return pinDict_; }

    std::shared_ptr<ui::Button> rightButton;  // the city button
    std::shared_ptr<CustomPickerView> myPickerView;
    std::shared_ptr<OfficeLocationHeadView> headView;
    std::shared_ptr<ui::ScrollView> scrollview;
    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<ui::MapView> mapView;
    std::shared_ptr<CustomBGImageView> myBGImageView;

protected:
    void viewDidLoad() override;

private:
    // TableViewDataSource, TableViewDelegate.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    double heightForRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath at) override;
    // MapViewDelegate.
    std::shared_ptr<ui::AnnotationView> viewForAnnotation(
        ui::MapView& map, const std::shared_ptr<ui::MapAnnotation>& annotation) override;
    void didSelectAnnotationView(ui::MapView&, ui::AnnotationView& view) override;

    void initMapView();
    void initTableView();
    void initCityButton();
    void openSitePage(const nlohmann::json& site, const std::string& city);

    void didAnswerCities(std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation&,
                         QNRequestManager::Answer answer);
    void didFailCities(std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation*,
                       const foundation::Error& error);
    void didAnswerPriceTypes(const RequestOperation&, QNRequestManager::Answer answer);
    void didAnswerSites(OfficeLocationList::SitesRequest request,
                        std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation&,
                        QNRequestManager::Answer answer);
    void didFailSites(OfficeLocationList::SitesRequest request,
                      std::shared_ptr<ui::ProgressHUD> hud, const RequestOperation*,
                      const foundation::Error& error);
    // The sites taken last, on the list and the map, with their city on the bar.
    void showSites();

    OfficeLocationList list_;
    std::optional<nlohmann::json> pinDict_;
};
