/*
 * Base class of the order list rows. The constructor sizes the grey row to the tall height. A
 * subclass then builds its card and calls initSubViews, which lays out the shared elements; their
 * fonts and the cancel button's position depend on finished_. makeButton wires each tap to the
 * virtual buttonAction. setDataWithDictionary fills the labels, the index path and the picture,
 * and must only run after initSubViews has created them.
 */
#include "orders/lists/OrderRowCell.h"

#include "core/gateway/ServerPath.h"
#include "core/language/Language.h"
#include "core/util/QNColor.h"
#include "core/util/ValueText.h"
#include "orders/common/OrderRowViews.h"
#include "orders/lists/MemberOrderRecord.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

namespace {

// The name of the image shown when a record has no picture path, and the placeholder passed to the
// downloader.
constexpr const char* kPlaceholder = "img-title-bg";

std::shared_ptr<ui::Label> label(ui::View& card, ui::Rect frame, double fontSize,
                                 const std::string& name) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setFont(ui::Font::system(fontSize));
    made->setName(name);
    card.addSubview(made);
    return made;
}

std::shared_ptr<ui::View> hairline(ui::View& card, ui::Rect frame) {
    auto line = std::make_shared<ui::View>(frame);
    line->setBackgroundColor(ui::Color::black());
    line->setAlpha(0.3);
    card.addSubview(line);
    return line;
}

}  // namespace

OrderRowCell::OrderRowCell(std::string reuseIdentifier, bool finished)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)),
      finished_(finished) {
    OrderRowViews::sizeToScreen(*this, kTallHeight);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    textLabel()->setHidden(true);
    contentView()->setBackgroundColor(ui::Color::rgb(211, 211, 211));
}

void OrderRowCell::initSubViews(ui::View& card) {
    double w = ui::Screen::main().width();
    orderNumberLable = label(card, {20, 0, w - 100, 40}, 12, "orderNumberLable");
    // Finished rows allow two lines for the order number.
    if (finished_) orderNumberLable->setNumberOfLines(2);
    // Finished rows show the status at a fixed 12 pt. Unfinished rows use 17 pt and shrink it to
    // fit the 60-wide label.
    payStateLable = label(card, {w - 70, 0, 60, 40}, finished_ ? 12 : 17, "payStateLable");
    payStateLable->setTextColor(QNColor::deepOrangeColor());
    if (!finished_) payStateLable->setAdjustsFontSizeToFitWidth(true);
    crossLineView1 = hairline(card, {5, 40, w - 10, 0.5});
    picsImageView = std::make_shared<ui::ImageView>(ui::Rect(20, 60.5, 60, 60));
    picsImageView->setName("picsImageView");
    card.addSubview(picsImageView);
    addressLable = label(card, {90, 40, w - 100, 40}, 13, "addressLable");
    addressLable->setNumberOfLines(2);
    if (!finished_) addressLable->setAdjustsFontSizeToFitWidth(true);
    timeLable = label(card, {90, 80, w - 90, 20}, 12, "timeLable");
    timeLable->setTextColor(ui::Color::gray(0.5));
    countLable = label(card, {90, 100, 100, 20}, 12, "countLable");
    countLable->setTextColor(ui::Color::gray(0.5));
    countLable->setAdjustsFontSizeToFitWidth(true);
    priceLable = label(card, {w - 110, 100, 100, 20}, 12, "priceLable");
    priceLable->setTextAlignment(ui::TextAlignment::Right);
    priceLable->setAdjustsFontSizeToFitWidth(true);
    crossLineView2 = hairline(card, {0, 140, w, 0.5});
    // A finished row's cancel button takes the right-most slot. An unfinished row leaves that
    // slot, w - 110, for its pay button.
    double cancelX = finished_ ? w - 110 : w - 220;
    cancelButton =
        makeButton({cancelX, 143.5, 100, 30}, kCancelTag, "取消订单", ui::Color::gray(0.5));
    cancelButton->setName("cancelButton");
    card.addSubview(cancelButton);
}

std::shared_ptr<ui::Button> OrderRowCell::makeButton(ui::Rect frame, int tag,
                                                     const std::string& title, ui::Color color) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTag(tag);
    button->setTitle(title);
    button->setTitleColor(color);
    button->titleLabel()->setFont(ui::Font::system(15));
    button->setBorder(0.6, color);
    button->setCornerRadius(5);
    button->setClipsToBounds(true);
    // Tapping goes through the virtual buttonAction, so the subclass decides where the tap is
    // reported. The sender is cast to Button because every control wired here is made by this
    // method as a Button.
    button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& sender) {
        // The row owns its buttons, so it outlives their actions.
        buttonAction(static_cast<ui::Button&>(sender));
    });
    return button;
}

void OrderRowCell::setDataWithDictionary(const nlohmann::json& record, ui::IndexPath indexPath,
                                         const OrderStatusList& statuses) {
    // Cancel permission is applied on every fill, so a reused row does not keep the button
    // visibility of the order drawn there before.
    applyCancelPermission(MemberOrderRecord::isCancellable(record));
    payStateLable->setText(statuses.statusText(record).value_or(""));
    // The stored index path is what subclasses report with a button tap.
    indexPath_ = indexPath;
    addressLable->setText(MemberOrderRecord::text(record, "order_name"));
    orderNumberLable->setText(ValueText::format(
        "%@ %@",
        {Language::text("order.number"), MemberOrderRecord::text(record, "order_number")}));
    priceLable->setText(MemberOrderRecord::listAmount(record));
    countLable->setText(ValueText::format("%@ %@", {MemberOrderRecord::text(record, "order_people"),
                                                    Language::text("order.person")}));
    // Only a row whose title equals kMeetingRoomTitle asks for a period that includes times.
    timeLable->setText(MemberOrderRecord::listPeriod(record, titleString_ == kMeetingRoomTitle));
    auto placeholder = ui::Image::named(kPlaceholder);
    auto path = MemberOrderRecord::identifier(record, "order_img");
    // A missing or empty "order_img" sets the placeholder with an empty URL instead of starting a
    // download.
    if (path && !path->empty()) {
        // The record holds a server path, and ServerPath::urlForPath turns it into the URL to
        // download.
        web::ImageDownloader::shared().setImage(picsImageView, ServerPath::urlForPath(*path),
                                                placeholder);
    } else {
        picsImageView->setImageUrl("", placeholder);
    }
}
