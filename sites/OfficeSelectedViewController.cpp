/*
 * Shows the workplaces chosen for a booking, prices them through the gateway and hands them on to
 * order submission. The list request keeps its parameters, and its answer fills rows_, reloads the
 * table and, when rows exist, starts a price query. Each price query takes a number from pricing_,
 * and only answers for the newest number change the total or the pricing state. A removal from a
 * cell erases its row and prices the rest again, or zeroes the total when none remain. The total
 * waits in totalShown_ and totalPlain_, so it can arrive before the views exist.
 */
#include "sites/OfficeSelectedViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/shell/MenuButton.h"
#include "core/util/QNColor.h"
#include "core/widgets/BgView.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/submit/SubmitOrderViewController.h"
#include "sites/LeaseTerms.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

constexpr const char* kCell = "Cell";
constexpr const char* kUnknownTotal = "--";

// The bar's height and the total's: fixed on a small phone, in step with the screen above.
double scaled(double points) {
    double height = ui::Screen::main().height();
    // Example: on a 568 pt screen scaled(69) is 69, on 667 pt it is 667 × 69 / 568 ≈ 81.0, and at
    // 500 pt or less it stays 69.
    return height <= 500 ? points : height * points / 568;
}

}  // namespace

void OfficeSelectedViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    auto terms = LeaseTerms::forType(BookStationShareData::shareInstance().stationProductType());
    if (terms.known) setTitle(Language::text(terms.titleKey, terms.titleFallback));
    setUpTable();
    setUpBottomBar();
    showTotal();
}

void OfficeSelectedViewController::setUpTable() {
    double width = ui::Screen::main().width();
    // This and setUpBottomBar subtract the same 64 and scaled(69), so the list ends at the bar's
    // top; on a 568 pt screen it is 568 − 64 − 69 = 435 tall.
    double height = ui::Screen::main().height();
    // The list ends where the bottom bar begins, so its last row is never under the bar.
    tableView_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, width, height - 64 - scaled(69)));
    tableView_->setName("selectedListTableView");
    tableView_->setBounces(false);
    tableView_->setShowsVerticalScrollIndicator(false);
    // Separators are off because cellForRow gives each new cell its own rounded background.
    tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    tableView_->setRowHeight(OfficeSelectedTableViewCell::kHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    auto header = std::make_shared<ui::Label>(ui::Rect(0, 0, width, 40));
    header->setName("siteNameLabel");
    header->setBackgroundColor(ui::Color::gray(0.9));
    header->setFont(ui::Font::bold(16));
    // The header shows the home page's selected project two spaces in; with no name it holds only
    // the spaces.
    header->setText("  " +
                    ProjectListData::shareInstance().nowHomePageSelectedProjectName().value_or(""));
    tableView_->setTableHeaderView(header);
    view()->addSubview(tableView_);
}

void OfficeSelectedViewController::setUpBottomBar() {
    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    double bar = scaled(69);
    double total = scaled(19);
    // The bar sits at height − 64 − bar, the line where the table ends, and stays hidden until
    // showTotal sees barShown_.
    bottomView_ = std::make_shared<ui::View>(ui::Rect(0, height - 64 - bar, width, bar));
    bottomView_->setName("bottomView");
    bottomView_->setBackgroundColor(ui::Color::white());
    bottomView_->setHidden(true);
    auto line = std::make_shared<ui::View>(ui::Rect(0, 0, width, 1));
    line->setBackgroundColor(QNColor::borderColor());
    bottomView_->addSubview(line);
    // The frame is in 320 pt units scaled by the width: on 320 it spans x 120 to 310, on 375 about
    // 140.6 to 363.3.
    totalPriceLabel_ = TwoToneLabel::create({width * 120 / 320, 5, width * 190 / 320, total});
    totalPriceLabel_->setName("totalPriceLabel");
    totalPriceLabel_->setTextAlignment(ui::TextAlignment::Right);
    bottomView_->addSubview(totalPriceLabel_);
    const std::pair<const char*, const char*> titles[] = {
        {"bookoffice.continueselect", "Continue Select"},
        {"bookoffice.submit_order", "Submit Order"}};
    for (int i = 0; i < 2; ++i) {
        // Two halves with a 2 pt gap: on 320 pt, button 0 spans 0–159 and button 1 spans 161–320.
        // Both run from y total + 10 to the bar's bottom, 29 to 69 when the bar is 69.
        auto button = std::make_shared<ui::Button>(
            ui::Rect((width / 2 + 1) * i, total + 10, width / 2 - 1, bar - total - 10));
        // Tags 100 and 101 follow the order of titles, and selectBottomButton tells the buttons
        // apart by them alone.
        button->setTag(kContinueTag + i);
        button->setBackgroundColor(QNColor::buttonColor());
        button->setTitleColor(ui::Color::white());
        button->setTitle(Language::text(titles[i].first, titles[i].second));
        button->addAction(
            ui::ControlEvent::TouchUpInside,
            ui::weakCallback(this, &OfficeSelectedViewController::selectBottomButton));
        bottomView_->addSubview(button);
    }
    view()->addSubview(bottomView_);
}

void OfficeSelectedViewController::labelAttributedWithTitle(const std::string& total) {
    // Always leaves the plain mode that a removal of the last row sets.
    totalShown_ = total;
    totalPlain_ = false;
    showTotal();
}

void OfficeSelectedViewController::showTotal() {
    // Before viewDidLoad has made the label, nothing is drawn; viewDidLoad's own call shows
    // whatever total has arrived by then.
    if (!totalPriceLabel_) return;
    if (totalPlain_) {
        totalPriceLabel_->setParts({}, {totalShown_, ui::Font::system(17), ui::Color::black()});
    } else {
        totalPriceLabel_->setParts(
            {"总计:   ", ui::Font::system(15), ui::Color::gray(0.67)},
            {"￥" + totalShown_, ui::Font::system(20), QNColor::labelTextColor()});
    }
    // This is the only place the bar is unhidden, and only after a successful price has set
    // barShown_; an unknown total before that updates a label that is still hidden.
    if (barShown_) bottomView_->setHidden(false);
}

void OfficeSelectedViewController::reload() {
    if (tableView_) tableView_->reloadData();
}

void OfficeSelectedViewController::requestSelectedListDataWithRequestParameters(
    const nlohmann::json& parameters) {
    requestParameters_ = parameters;
    // Cleared at once: until the answer comes, submit finds no rows and a removal finds no index
    // in range.
    rows_.clear();
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_PRODUCT_INFO_QRY", parameters,
        ui::weakCallback(this, &OfficeSelectedViewController::didAnswerList),
        logOnlyFailure("Request Error :"));
}

void OfficeSelectedViewController::didAnswerList(const RequestOperation&,
                                                 QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    // A refused answer returns without touching rows_, so the list stays cleared by the request
    // while the table is not reloaded.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const nlohmann::json* results = ResponseHelper::getResultList(answer);
    if (!results) {
        foundation::log("OfficeList Results is Null");
        return;
    }
    rows_.clear();
    // No result, or one without a list of workplaces: nothing to show and nothing to price.
    const nlohmann::json* products =
        results->empty() ? nullptr : foundation::Json::list(results->front(), "product_list");
    if (products) rows_.assign(products->begin(), products->end());
    reload();
    // An empty list starts no price query, so the bar stays hidden and no total is set.
    if (!rows_.empty()) requestTotalPrice();
}

void OfficeSelectedViewController::requestTotalPrice() {
    auto parameters = WorkplacePricing::priceQueryParameters(
        rows_, requestParameters_, BookStationShareData::shareInstance().stationProductType());
    if (!parameters) {
        // Not one workplace names its id: there is nothing the gateway could price.
        foundation::log("no workplace to price");
        // forget() then failed() leaves the state other than Priced, so submit shows the price
        // failure alert. The total on screen is left as it was.
        pricing_.forget();
        pricing_.failed();
        return;
    }
    // The number from begin() is bound into both callbacks, so didAnswerPrice and didFailPrice can
    // ask pricing_ whether they belong to the newest query.
    uint64_t request = pricing_.begin();
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_GWL_PRICE_QRY", *parameters,
        ui::weakCallback(this, &OfficeSelectedViewController::didAnswerPrice, request),
        ui::weakCallback(this, &OfficeSelectedViewController::didFailPrice, request));
}

void OfficeSelectedViewController::didAnswerPrice(uint64_t request, const RequestOperation&,
                                                  QNRequestManager::Answer answer) {
    // Checked first: a stale answer only logs that it was dropped and changes neither the state,
    // the total nor the shared rent price.
    if (!pricing_.isLatest(request)) {
        foundation::log("price answer {} dropped: a later request counts", request);
        return;
    }
    foundation::log("responseObject === {}", answer.logText());
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        pricing_.failed();
        labelAttributedWithTitle(kUnknownTotal);
        return;
    }
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    if (!results) {
        foundation::log("OfficeList Results is Null");
        pricing_.failed();
        labelAttributedWithTitle(kUnknownTotal);
        return;
    }
    // Every refusal path marks pricing failed and shows the unknown total; only a price that
    // cannot be read also raises an alert.
    auto price = WorkplacePricing::read(*results);
    if (!price) {
        pricing_.failed();
        labelAttributedWithTitle(kUnknownTotal);
        MessageAlert::show(kPriceFailedMessage);
        return;
    }
    pricing_.priced(*price);
    // The shared booking data gets the standard amount, the label shows the gateway's total text,
    // and submit later passes the total in cents.
    BookStationShareData::shareInstance().setTotalRentPrice(price->standardAmount);
    barShown_ = true;
    labelAttributedWithTitle(price->totalText);
}

void OfficeSelectedViewController::didFailPrice(uint64_t request, const RequestOperation*,
                                                const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    // A failure is logged even when stale, but only the latest one changes the state and the
    // label.
    if (!pricing_.isLatest(request)) return;
    pricing_.failed();
    labelAttributedWithTitle(kUnknownTotal);
}

int OfficeSelectedViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(rows_.size());
}

double OfficeSelectedViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return OfficeSelectedTableViewCell::kHeight;
}

double OfficeSelectedViewController::heightForHeader(ui::TableView&, int) {
    return 5;
}

std::shared_ptr<ui::TableViewCell> OfficeSelectedViewController::cellForRow(ui::TableView& table,
                                                                            ui::IndexPath path) {
    // The lambda builds a cell when the table has none to reuse; the delegate and the rounded
    // background are set on it once, there.
    auto cell = table.dequeueReusableCell(kCell, [&] {
        auto made = OfficeSelectedTableViewCell::create(kCell);
        made->setOfficeSelectedCellDelegate(this);
        BgView::addRoundCornerBgViewWithCellHeight(*made, OfficeSelectedTableViewCell::kHeight);
        return made;
    });
    // Every use refills all fields and passes path.row, which the cell hands back when its delete
    // button is tapped.
    cell->setCellViewWithListCellDataDictionary(rows_[size_t(path.row)], path.row);
    return cell;
}

void OfficeSelectedViewController::deleteBookedOfficeOrderWithRow(int row) {
    // An index outside rows_ is ignored, for example a tap in a cell still on screen after the
    // list was cleared for a new query.
    if (row < 0 || size_t(row) >= rows_.size()) return;
    rows_.erase(rows_.begin() + row);
    reload();
    if (!rows_.empty()) {
        requestTotalPrice();
        return;
    }
    // No workplace left: no price to ask, and none still on its way may count.
    pricing_.forget();
    // Plain mode shows just the zero amount in 17 pt black, without the caption. barShown_ is
    // untouched, so a bar already shown stays shown.
    totalShown_ = "￥0";
    totalPlain_ = true;
    showTotal();
}

void OfficeSelectedViewController::selectBottomButton(ui::Control& sender) {
    // Continue pops this screen; a tag that is neither does nothing.
    if (sender.tag() == kContinueTag) {
        if (auto navigation = navigationController()) navigation->popViewController(true);
        return;
    }
    if (sender.tag() == kSubmitTag) submit();
}

void OfficeSelectedViewController::popScreen() {
    auto navigation = navigationController();
    // Pops only if this screen is still on top when the alert closes, so it never pops another
    // screen pushed meanwhile.
    if (navigation && navigation->topViewController().get() == this) {
        navigation->popViewController(true);
    }
}

void OfficeSelectedViewController::submit() {
    // Login is checked before anything else, so a member who is not logged in sees no row or price
    // alert.
    if (!MenuButton::checkIsLogin(*this)) return;
    if (rows_.empty()) {
        MessageAlert::show(kNoRowsMessage,
                           ui::weakCallback(this, &OfficeSelectedViewController::popScreen));
        return;
    }
    // Only a total the gateway gave for exactly these workplaces goes on.
    if (pricing_.state() == WorkplacePricing::State::Pending) {
        MessageAlert::show(Language::text(kPricePendingKey));
        return;
    }
    // Any state but Priced with a price gets the failure alert.
    if (pricing_.state() != WorkplacePricing::State::Priced || !pricing_.price()) {
        MessageAlert::show(kPriceFailedMessage);
        return;
    }
    auto submission = std::make_shared<SubmitOrderViewController>();
    // The submission gets rows_, the total in cents, and the check-in and check-out dates as text
    // from the list query's parameters; the push needs a navigation controller.
    submission->loadOrderTableViewWithOrderData({
        .orderRows = rows_,
        .totalPriceCents = pricing_.price()->totalCents,
        .checkDateDictionary = {foundation::Json::labelText(requestParameters_, "checkin_date"),
                                foundation::Json::labelText(requestParameters_, "checkout_date")},
    });
    if (auto navigation = navigationController()) navigation->pushViewController(submission, true);
}
