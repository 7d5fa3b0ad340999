#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/ParentController.h"
#include "sites/oldsitepage/FourButtonsView.h"
#include "sites/oldsitepage/OfficeLocationTopView.h"
#include "ui/MapView.h"

// An earlier form of the site page: a photo strip, four icon buttons (price list, amenities,
// events, floor manager), a map with the site's pin and two wide buttons over the map's lower
// edge. Given a site id, it asks the site's data once. Nothing in the app opens it.
class OfficeLocationDetailViewController : public ParentController, private ui::MapViewDelegate {
public:
    static constexpr const char* kFloorManager = "MainFloorManagerViewController";
    static constexpr double kRegionSpan = 0.02;

    // Set by the opener before the view loads.
    std::optional<std::string> project_id;

    std::shared_ptr<OfficeLocationTopView> locationTopView;
    std::shared_ptr<FourButtonsView> fourButtonView;
    std::shared_ptr<ui::MapView> mapView;
    std::shared_ptr<ui::Button> appointmentButton;  // tag 10
    std::shared_ptr<ui::Button> onlineButton;       // tag 11

    const nlohmann::json& myDict() const { return myDict_; }
    // The photos for the gallery: a list (empty when the answer had none, or none of the right
    // kind), or null when the answer said null (the strip then opens nothing).
    const nlohmann::json& picsArray() const { return picsArray_; }

    void getData();
    void createTitleViewBackgroundImage();
    void topViewTapAction();
    void fourButtonAction(ui::Button& button);
    void setPointDataWithDictionary(const nlohmann::json& site);
    void buttonAction(ui::Control& sender);

protected:
    void viewDidLoad() override;

private:
    void initTopView();
    void initFourButton();
    void initMapView();
    void initAppointmentAndOnlineButton();
    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);
    void push(const std::shared_ptr<ui::ViewController>& screen);

    nlohmann::json myDict_ = nlohmann::json::object();
    nlohmann::json picsArray_ = nlohmann::json::array();
};
