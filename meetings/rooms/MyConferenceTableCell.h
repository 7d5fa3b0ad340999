#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/LayoutTableViewCell.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// A booked meeting: a framed box with the room's picture, the room and the booked time.
// Loaded from its layout file; the list dequeues it as "Cell".
class MyConferenceTableCell : public LayoutTableViewCell {
public:
    static constexpr const char* kLayoutName = "MyConferenceTableCell";
    static constexpr const char* kPlaceholder = "img-picture-1";

    MyConferenceTableCell();
    static std::shared_ptr<MyConferenceTableCell> load();

    // Every picture and text anew; a booking without a picture path shows the layout's picture.
    void setDataWithDictionary(const nlohmann::json& meeting);

    std::shared_ptr<ui::View> cellBox;
    std::shared_ptr<ui::ImageView> conferenceImageView;
    std::shared_ptr<ui::Label> conferencePlaceLabel;
    std::shared_ptr<ui::Label> conferenceTimeLabel;

protected:
    void awakeFromLayout() override;
};
