#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/MapAnnotation.h"

// One pin on a map: where it stands (in the map's datum), its call-out's two lines and the row
// it stands for (a site row, an event row; none on the no-site pin). A pin of the office map
// also carries the city whose list put it there.
class MapViewAnnotation : public ui::MapAnnotation {
public:
    explicit MapViewAnnotation(ui::Coordinate coordinate) : coordinate_(coordinate) {}
    static std::shared_ptr<MapViewAnnotation> initWithCoordinate2D(ui::Coordinate coordinate) {
        return std::make_shared<MapViewAnnotation>(coordinate);
    }

    ui::Coordinate coordinate() const override { return coordinate_; }
    std::string title() const override { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    std::string subtitle() const override { return subtitle_; }
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

    const std::optional<nlohmann::json>& pinDict() const { return pinDict_; }
    void setPinDict(std::optional<nlohmann::json> row) { pinDict_ = std::move(row); }
    const std::optional<std::string>& cityName() const { return cityName_; }
    void setCityName(std::optional<std::string> city) { cityName_ = std::move(city); }

private:
    ui::Coordinate coordinate_;
    std::string title_;
    std::string subtitle_;
    std::optional<nlohmann::json> pinDict_;
    std::optional<std::string> cityName_;
};
