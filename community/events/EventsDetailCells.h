#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "community/events/SignUpButtonDelegate.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MapView.h"
#include "ui/MapViewDelegate.h"
#include "ui/ScrollView.h"
#include "ui/TableViewCell.h"

// The rows of the event detail page, each filled from the event record. Cells are made anew
// for every row the table asks for. A null field shows empty (or the row's placeholder).

// The head: picture, title and subtitle.
class EventsTopViewTableViewCell : public ui::TableViewCell {
public:
    static std::shared_ptr<EventsTopViewTableViewCell> create();
    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> titleLable;
    std::shared_ptr<ui::Label> contentLable;
    void setDataWithDictionary(const nlohmann::json& event);
};

// The introduction, wrapped to any number of lines; "暂无详细介绍" when there is none.
class EventsIntroductionTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kFontSize = 13;
    static constexpr double kEmptyHeight = 40;
    static std::shared_ptr<EventsIntroductionTableViewCell> create();
    std::shared_ptr<ui::Label> contentLable;
    void setDataWithDictionary(const nlohmann::json& event);
    // The row's height: the description's measured height, or 40 without one.
    static double rowHeight(const nlohmann::json& event);
};

// The start date over the place, in a framed box.
class EventsInformationTableViewCell : public ui::TableViewCell {
public:
    static std::shared_ptr<EventsInformationTableViewCell> create();
    std::shared_ptr<ui::ImageView> bgView;
    std::shared_ptr<ui::Label> timeLable;
    std::shared_ptr<ui::Label> nameLable;
    void setDataWithDictionary(const nlohmann::json& event);
};

// A small map of the event's place with one pin (the purple pin of the site maps), which takes
// no touches: a tap on it is a tap on the row. A place without a usable map point shows the map
// without a pin.
class EventsMapViewTableViewCell : public ui::TableViewCell, public ui::MapViewDelegate {
public:
    static constexpr double kSpan = 0.005;

    static std::shared_ptr<EventsMapViewTableViewCell> create();
    std::shared_ptr<ui::MapView> myMapView;
    void setDataWithDictionary(const nlohmann::json& event);

    std::shared_ptr<ui::AnnotationView> viewForAnnotation(
        ui::MapView& map, const std::shared_ptr<ui::MapAnnotation>& annotation) override;
};

// The event's pictures, 100 pt squares 150 pt apart in a strip that scrolls sideways.
class EventsPicsTableViewCell : public ui::TableViewCell {
public:
    static std::shared_ptr<EventsPicsTableViewCell> create();
    std::shared_ptr<ui::ScrollView> picsScrolllView;
    void setDataWithDictionary(const nlohmann::json& event);
};

// The sign-up button, reporting to its delegate (held weakly).
class EventsSignUpTableViewCell : public ui::TableViewCell {
public:
    static std::shared_ptr<EventsSignUpTableViewCell> create();
    std::shared_ptr<ui::Button> signUpButton;
    ui::WeakDelegate<SignUpButtonDelegate> signUpDelegate;

private:
    void buttonAction();
};
