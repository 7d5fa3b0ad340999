/*
 * Shows one meeting room's details and price for the window chosen on the search form, and leads
 * on to order submission. The caller sends the details request through
 * requestConferenceDetailsWithParameters. The answer is kept and shown at once if the view has
 * loaded, else in viewDidLoad, so either order works. The table has a header with the capacity,
 * price text, facilities and picture, a section of four booking rows and a section of two amounts,
 * with a fixed footer holding the submit button. The button shows only when
 * MeetingRoomBooking::orderData accepts the answer, and a tap builds that hand-off again for
 * SubmitOrderViewController.
 */
#include "meetings/rooms/MeetingRoomDetailViewController.h"

#include <limits>

#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/gateway/ServerPath.h"
#include "core/language/Language.h"
#include "core/shell/MenuButton.h"
#include "core/util/QNColor.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "meetings/rooms/MeetingRoomBooking.h"
#include "orders/submit/OrderTableAmountClassCell.h"
#include "orders/submit/SubmitOrderViewController.h"
#include "ui/BarButtonItem.h"
#include "ui/ControllerRegistry.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

using foundation::Json;

namespace {

constexpr const char* kCell = "Cell";
constexpr const char* kPlaceholder = "img-picture-1";
constexpr const char* kTopupScreen = "ConferenceTopupViewController";
constexpr double kRowHeight = 40;
// The footer sits below the table; setUpFooterView shortens the table by this height.
constexpr double kFooterHeight = 50;

}  // namespace

void MeetingRoomDetailViewController::requestConferenceDetailsWithParameters(
    const nlohmann::json& request) {
    // Kept so that the submit button and the hand-off use the very request whose answer is shown.
    requestDetailsParameters_ = request;
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_CONFERENCE_DETAILS", request,
        ui::weakCallback(this, &MeetingRoomDetailViewController::didAnswer),
        logOnlyFailure("Request Error :"));
}

void MeetingRoomDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(Language::text(kTitleKey));

    topupButton = std::make_shared<ui::Button>(ui::Rect(0, 0, 70, 25));
    topupButton->setName("topupButton");
    topupButton->titleLabel()->setFont(ui::Font::system(16));
    topupButton->setTitle("充值");
    topupButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &MeetingRoomDetailViewController::selectHasBookedButton));
    // Nothing shows it: the top-up screen is reached from the balances.
    topupButton->setHidden(true);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(topupButton));

    // The labels of the store, date, time and duration rows.
    cellLabelTextArray_ = {"预约门店", "预约日期", "预约时间", "租赁时间"};
    amountCellTitleArray_ = {
        Language::text("orderpage.totalpricecell.totalamount.text", "Total Amount"),
        Language::text("orderpage.totalpricecell.amountpay.text", "Amount Payable")};

    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The height is the screen less 64 points; setUpFooterView takes another 50 for the footer.
    conferenceDetailTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 64));
    conferenceDetailTable->setName("conferenceDetailTable");
    conferenceDetailTable->setBounces(false);
    conferenceDetailTable->setShowsVerticalScrollIndicator(false);
    conferenceDetailTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    conferenceDetailTable->setRowHeight(kRowHeight);
    conferenceDetailTable->setDataSource(this);
    conferenceDetailTable->setDelegate(this);
    view()->addSubview(conferenceDetailTable);

    // The header needs the table to exist and the footer resizes the table, so both come after it.
    setUpHeaderView();
    setUpFooterView();
    // An answer that came in before the view loaded is shown now; didAnswer shows it only once the
    // view is loaded.
    if (conferenceResultDictionary_) showResults();
}

void MeetingRoomDetailViewController::setUpHeaderView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The header starts with no facilities text: the picture sits right under the line at y 50,
    // and showResults grows everything by the text's height.
    headerView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, h / 5 + 60));

    conferenceCapacityLabel = std::make_shared<ui::Label>(ui::Rect(20, 20, 150, 20));
    conferenceCapacityLabel->setName("conferenceCapacityLabel");
    conferenceCapacityLabel->setTextColor(ui::Color::gray(0.5));
    conferenceCapacityLabel->setFont(ui::Font::system(14));
    headerView_->addSubview(conferenceCapacityLabel);

    conferencePriceLabel = std::make_shared<ui::Label>(ui::Rect(w - 180, 20, 160, 20));
    conferencePriceLabel->setName("conferencePriceLabel");
    conferencePriceLabel->setTextColor(QNColor::labelTextColor());
    conferencePriceLabel->setTextAlignment(ui::TextAlignment::Right);
    conferencePriceLabel->setFont(ui::Font::system(13));
    conferencePriceLabel->setText(priceDesc_);
    headerView_->addSubview(conferencePriceLabel);

    auto line = std::make_shared<ui::View>(ui::Rect(20, 40, w - 40, 1));
    line->setBackgroundColor(QNColor::borderColor());
    headerView_->addSubview(line);

    // Height 0 until showResults measures the text.
    synopsisTextView = std::make_shared<ui::Label>(ui::Rect(20, 50, w - 40, 0));
    synopsisTextView->setName("synopsisTextView");
    synopsisTextView->setNumberOfLines(0);
    synopsisTextView->setFont(ui::Font::system(14));
    synopsisTextView->setTextColor(ui::Color::gray(0.5));
    headerView_->addSubview(synopsisTextView);

    conferenceImageView = std::make_shared<ui::ImageView>(ui::Rect(20, 50, w - 40, h / 5));
    conferenceImageView->setName("conferenceImageView");
    conferenceImageView->setImage(ui::Image::named(kPlaceholder));
    conferenceImageView->setCornerRadius(5);
    conferenceImageView->setClipsToBounds(true);
    headerView_->addSubview(conferenceImageView);

    frameBox_ = std::make_shared<ui::View>(ui::Rect(10, 10, w - 20, h / 5 + 50));
    frameBox_->setTag(kFrameBoxTag);
    frameBox_->setCornerRadius(5);
    frameBox_->setBorder(1, QNColor::borderColor());
    // Added last, the bordered box lies over the labels and the picture, and it takes no touches.
    frameBox_->setUserInteractionEnabled(false);
    headerView_->addSubview(frameBox_);

    conferenceDetailTable->setTableHeaderView(headerView_);
}

void MeetingRoomDetailViewController::setUpFooterView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // Placed at the screen height less 114, directly under the table, which ends there after the
    // resize below.
    auto footer = std::make_shared<ui::View>(ui::Rect(0, h - 114, w, kFooterHeight));
    footer->setBackgroundColor(ui::Color::white());
    auto line = std::make_shared<ui::View>(ui::Rect(0, 0, w, 1));
    line->setBackgroundColor(QNColor::borderColor());
    footer->addSubview(line);

    footerButton = PrimaryButton::make(ui::Rect(40, 5, w - 80, 40),
                                       Language::text("bookoffice.submit_order", "Submit Order"));
    footerButton->setName("footerButton");
    footerButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &MeetingRoomDetailViewController::confrimCommitOrder));
    // Shown once the gateway has priced the booking.
    footerButton->setHidden(true);
    footer->addSubview(footerButton);
    view()->addSubview(footer);
    conferenceDetailTable->setFrame({0, 0, w, h - 114});
}

void MeetingRoomDetailViewController::didAnswer(const RequestOperation&,
                                                QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    // An answer whose status is not yes is only logged and changes nothing.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    if (!results) {
        foundation::log("SERVICE_CONFERENCE_DETAILS Results is Null");
        return;
    }
    // A new answer replaces the old one, with its amounts and pictures.
    conferenceResultDictionary_ = *results;
    // In the order of amountCellTitleArray_: total amount, then amount payable. Each is empty when
    // the answer holds no amount there.
    amountPriceArray_ = {MeetingRoomBooking::amountText(*results, "order_amount"),
                         MeetingRoomBooking::amountText(*results, "pay_amount")};
    conferenceImageUrls_.clear();
    if (const nlohmann::json* pictures = Json::list(*results, "conference_img_paths")) {
        for (const auto& picture : *pictures) {
            // Entries without an image path are skipped; the paths are turned into full URLs
            // through ServerPath.
            if (auto path = Json::text(picture, "conference_img_path")) {
                conferenceImageUrls_.push_back(ServerPath::urlForPath(*path));
            }
        }
    }
    if (isViewLoaded()) showResults();
}

void MeetingRoomDetailViewController::showResults() {
    // Called only once an answer is kept, from viewDidLoad or didAnswer.
    const nlohmann::json& results = *conferenceResultDictionary_;
    // Without a price there is nothing to hand on: no button.
    footerButton->setHidden(
        !MeetingRoomBooking::orderData(results, requestDetailsParameters_).has_value());
    conferenceCapacityLabel->setText(Json::labelText(results, "conference_capacity") + " 人会议室");
    // Only the first picture is loaded; with none, the placeholder stays.
    if (!conferenceImageUrls_.empty()) {
        web::ImageDownloader::shared().setImage(conferenceImageView, conferenceImageUrls_.front(),
                                                ui::Image::named(kPlaceholder));
    }
    synopsisTextView->setText("会议室费用包含:\n" +
                              Json::labelText(results, "conference_fac_info"));

    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The facilities text is measured at full width with unbounded height, and everything below it
    // moves down by that height: with text 60 high the picture starts at y 110 and the header is
    // h/5 + 120 high.
    double textHeight =
        synopsisTextView->sizeThatFits({w - 40, std::numeric_limits<double>::max()}).height;
    synopsisTextView->setFrame({20, 50, w - 40, textHeight});
    conferenceImageView->setFrame({20, 50 + textHeight, w - 40, h / 5});
    frameBox_->setFrame({10, 10, w - 20, h / 5 + 50 + textHeight});
    headerView_->setFrame({0, 0, w, h / 5 + 60 + textHeight});
    // Set again so the table takes the header's new height.
    conferenceDetailTable->setTableHeaderView(headerView_);
    conferenceDetailTable->reloadData();
}

void MeetingRoomDetailViewController::confrimCommitOrder() {
    if (!conferenceResultDictionary_) return;
    auto data =
        MeetingRoomBooking::orderData(*conferenceResultDictionary_, requestDetailsParameters_);
    if (!data) return;
    auto submission = std::make_shared<SubmitOrderViewController>();
    submission->loadOrderTableViewWithOrderData(std::move(*data));
    // Without a navigation controller the tap does nothing.
    if (auto navigation = navigationController()) navigation->pushViewController(submission, true);
}

bool MeetingRoomDetailViewController::checkIsLogin() {
    return MenuButton::checkIsLogin(*this);
}

void MeetingRoomDetailViewController::selectHasBookedButton() {
    // The login is checked first; a build without the top-up screen only logs.
    if (!checkIsLogin()) return;
    auto& registry = ui::ControllerRegistry::shared();
    if (!registry.contains(kTopupScreen)) {
        foundation::log("{} is not in this build", kTopupScreen);
        return;
    }
    if (auto navigation = navigationController()) {
        navigation->pushViewController(registry.make(kTopupScreen), true);
    }
}

int MeetingRoomDetailViewController::numberOfSections(ui::TableView&) {
    // Section 0 holds the four booking rows, section 1 the two amounts.
    return 2;
}

int MeetingRoomDetailViewController::numberOfRows(ui::TableView&, int section) {
    // The row counts follow the label arrays that viewDidLoad fills.
    return section == 0 ? int(cellLabelTextArray_.size()) : int(amountCellTitleArray_.size());
}

double MeetingRoomDetailViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> MeetingRoomDetailViewController::cellForRow(ui::TableView& table,
                                                                               ui::IndexPath path) {
    size_t row = static_cast<size_t>(path.row);
    if (path.section == 1) {
        auto cell = table.dequeueReusableCell(OrderTableAmountClassCell::kReuseIdentifier, [&] {
            return std::make_shared<OrderTableAmountClassCell>();
        });
        // The amount rows use the order screen's amount cell, with its separator hidden.
        cell->separatorView()->setHidden(true);
        // Until an answer is kept, the amount cells show a blank rather than empty text.
        if (row < amountCellTitleArray_.size()) {
            cell->setAmountCellWithTitle(amountCellTitleArray_[row], conferenceResultDictionary_
                                                                         ? amountPriceArray_[row]
                                                                         : " ");
        }
        return cell;
    }
    // The factory runs only for a new cell, so fonts and colours are set once and reused cells
    // keep them.
    auto cell = table.dequeueReusableCell(kCell, [&] {
        auto made = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCell);
        made->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        made->textLabel()->setFont(ui::Font::system(14));
        made->detailTextLabel()->setFont(ui::Font::system(14));
        made->detailTextLabel()->setTextAlignment(ui::TextAlignment::Right);
        made->detailTextLabel()->setTextColor(QNColor::labelTextColor());
        return made;
    });
    if (row < cellLabelTextArray_.size()) {
        cell->textLabel()->setText(cellLabelTextArray_[row]);
        const std::string& value = cellDetailTextArray_[row];
        // Row 3 is the duration, shown with " 小时" after its bare number of hours.
        cell->detailTextLabel()->setText(row == 3 ? value + " 小时" : value);
    }
    return cell;
}
