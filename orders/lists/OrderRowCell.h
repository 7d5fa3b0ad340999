#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "orders/lists/OrderStatusList.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/IndexPath.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// What the unfinished and finished order rows share: a white card on the grey row with the
// order number and status, a hairline, the picture, the place, the lease period, the number of
// people and the amount, a second hairline and a cancel button (tag 1). The rows only show a
// record and report taps; they ask the gateway for nothing.
//
// A row is reused: filling it again replaces every text, the status included (a status the
// list has no text for shows none rather than the one of the order drawn there before).
class OrderRowCell : public ui::TableViewCell {
public:
    static constexpr const char* kMeetingRoomTitle = "我的会议室";
    static constexpr int kCancelTag = 1;
    static constexpr int kPayTag = 2;
    static constexpr double kTallHeight = 186;
    static constexpr double kShortHeight = 150;

    // The meeting-room list sets kMeetingRoomTitle before the data: its periods show times.
    void setTitleString(std::string title) { titleString_ = std::move(title); }
    const std::string& titleString() const { return titleString_; }

    void setDataWithDictionary(const nlohmann::json& record, ui::IndexPath indexPath,
                               const OrderStatusList& statuses);
    ui::IndexPath indexPath() const { return indexPath_; }

    std::shared_ptr<ui::Label> orderNumberLable;
    std::shared_ptr<ui::Label> payStateLable;
    std::shared_ptr<ui::Label> addressLable;
    std::shared_ptr<ui::Label> timeLable;
    std::shared_ptr<ui::Label> countLable;
    std::shared_ptr<ui::Label> priceLable;
    std::shared_ptr<ui::ImageView> picsImageView;
    std::shared_ptr<ui::View> crossLineView1;
    std::shared_ptr<ui::View> crossLineView2;
    std::shared_ptr<ui::Button> cancelButton;

protected:
    OrderRowCell(std::string reuseIdentifier, bool finished);
    // Builds the shared elements onto `card`.
    void initSubViews(ui::View& card);
    // Shows or hides what depends on "is_cancel".
    virtual void applyCancelPermission(bool cancellable) = 0;
    // Reports a tap of one of the row's buttons to the row's delegate, when one is set.
    virtual void buttonAction(ui::Button& button) = 0;
    std::shared_ptr<ui::Button> makeButton(ui::Rect frame, int tag, const std::string& title,
                                           ui::Color color);

private:
    bool finished_;
    std::string titleString_;
    ui::IndexPath indexPath_;
};
