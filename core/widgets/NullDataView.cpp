#include "core/widgets/NullDataView.h"

#include <algorithm>

#include "core/cache/BookStationShareData.h"
#include "core/cache/StationProductType.h"
#include "ui/Label.h"

namespace {

std::shared_ptr<ui::View>& overlay() {
    static std::shared_ptr<ui::View> current;
    return current;
}

}  // namespace

void NullDataView::addNullDataViewWithPointY(double y, ui::View& superview) {
    ui::Rect area = superview.frame();
    auto view =
        std::make_shared<ui::View>(ui::Rect(0, y, area.width(), std::max(0.0, area.height() - y)));
    overlay() = view;
    view->setBackgroundColor(ui::Color::white());

    ui::Rect own = view->frame();
    auto label = std::make_shared<ui::Label>(ui::Rect(0, (own.height() - 80) / 2, own.width(), 80));
    label->setTextColor(ui::Color::black());
    label->setFont(ui::Font::system(20));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    bool meetingRoom = BookStationShareData::shareInstance().stationProductType() ==
                       StationProductType::MeetingRoom;
    label->setText(meetingRoom ? kMeetingRoomText : kWorkplaceText);
    view->addSubview(label);

    superview.addSubview(view);
    superview.bringSubviewToFront(view);
}

void NullDataView::showNullDataView() {
    if (auto& view = overlay()) view->setHidden(false);
}

void NullDataView::hiddenNullDataView() {
    if (auto& view = overlay()) view->setHidden(true);
}

std::shared_ptr<ui::View> NullDataView::currentOverlay() {
    return overlay();
}

void NullDataView::reset() {
    overlay().reset();
}
