#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "sites/sitepage/ImageButtonDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/TableViewCell.h"

// Row 1 of the site page: "地图定位" over a small fixed map of the site with its pin, and the
// fold button under it. The map takes no touches, so a touch on it is a touch on the row. Each
// configuration puts a new map in the panel in place of the one before.
class OfficeLocationMoreDetailTableViewCell : public ui::TableViewCell,
                                              private ui::MapViewDelegate {
public:
    static constexpr double kSpan = 0.005;

    explicit OfficeLocationMoreDetailTableViewCell(const std::string& reuseIdentifier)
        : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}
    // Its buttons report through weak callbacks, so it is made held by a shared_ptr.
    static std::shared_ptr<OfficeLocationMoreDetailTableViewCell> create(
        const std::string& reuseIdentifier);

    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<ui::Button> imageButton;
    std::shared_ptr<ui::View> lineView;
    ui::WeakDelegate<ImageButtonDelegate> imageDelegate;
    const std::shared_ptr<ui::MapView>& myMapView() const { return myMapView_; }

    // A site row without a readable point gets the map without a pin.
    void setDataWithDictionary(const nlohmann::json& site);
    void judgeCellIsOpen(bool open);
    void buttonAction(ui::Control& sender);

private:
    void initSubViews();
    std::shared_ptr<ui::AnnotationView> viewForAnnotation(
        ui::MapView& map, const std::shared_ptr<ui::MapAnnotation>& annotation) override;

    std::shared_ptr<ui::MapView> myMapView_;
};
