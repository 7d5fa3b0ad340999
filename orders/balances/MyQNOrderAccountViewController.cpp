/*
 * Runs the account screen: a two-segment bar over two stacked panels and an empty-state picture in
 * the same frame, where alpha alone decides what is seen. Choosing a segment shows its panel and
 * asks the gateway again. Each request carries its segment, a ticket from balances_ and its own
 * overlay. A current answer is stored and fills that segment's panel, and only when the segment is
 * in sight does it pick panel or picture. Top-up buttons read the stored result, so a segment
 * without a good answer opens nothing.
 */
#include "orders/balances/MyQNOrderAccountViewController.h"

#include "core/gateway/ResponseHelper.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Log.h"
#include "orders/balances/ConferenceTopupViewController.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {

ui::Rect panelFrame() {
    const ui::Screen& screen = ui::Screen::main();
    // The frame starts below the 40-point segment bar: on a 320 × 568 screen it is (0, 40, 320,
    // 464).
    return {0, 40, screen.width(), screen.height() - 64 - 40};
}

}  // namespace

void MyQNOrderAccountViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    // Added first, so the panels added after it lie above the picture; it starts hidden.
    createBackgroundImageWhenWithoutData();
    initSegmentControl();
    initPersonAccountView();
    initCompanyAccountView();
    // Asked once the panels stand, so that its overlay lies above them.
    personAccountRequestData();
}

void MyQNOrderAccountViewController::createBackgroundImageWhenWithoutData() {
    myBGImageView_ = CustomBGImageView::create(panelFrame());
    myBGImageView_->setName("myBGImageView");
    myBGImageView_->setAlpha(0);
    view()->addSubview(myBGImageView_);
}

void MyQNOrderAccountViewController::initSegmentControl() {
    double width = ui::Screen::main().width();
    auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, width, 40));
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    segmentControl_ = SegmentedControl::create({30, 5, width - 60, 30}, {"个人账户", "公司账户"},
                                               ui::Color::rgb(228, 82, 50));
    segmentControl_->setName("segmentControl");
    segmentControl_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // Segment 0, the personal account, matches the starting value of shown_.
    segmentControl_->setSelectedSegmentIndex(0);
    segmentControl_->addAction(
        ui::ControlEvent::ValueChanged,
        ui::weakCallback(this, &MyQNOrderAccountViewController::segmentContolAction));
    bar->addSubview(segmentControl_);
    view()->addSubview(bar);
}

void MyQNOrderAccountViewController::initPersonAccountView() {
    personAccountView_ = FatherView::create<MyQNPersonAccountView>(panelFrame());
    personAccountView_->setName("personAccountView");
    personAccountView_->setTopUpBlock(
        ui::weakCallback(this, &MyQNOrderAccountViewController::personTopUPButton));
    view()->addSubview(personAccountView_);
}

void MyQNOrderAccountViewController::initCompanyAccountView() {
    companyAccountView_ = FatherView::create<MyQNOrderAccountView>(panelFrame());
    companyAccountView_->setName("companyAccountView");
    companyAccountView_->setButtonBlock(
        ui::weakCallback(this, &MyQNOrderAccountViewController::companyButtonAction));
    // Starts hidden, because the personal segment is shown first.
    companyAccountView_->setAlpha(0);
    view()->addSubview(companyAccountView_);
}

void MyQNOrderAccountViewController::segmentContolAction(ui::Control&) {
    bool company = segmentControl_->selectedSegmentIndex() == 1;
    // shown_ changes before the request goes out, so its answer is judged against the new segment.
    shown_ = company ? AccountSegment::Company : AccountSegment::Personal;
    // The chosen panel shows at once with its last content, and the answer then keeps it or swaps
    // in the picture.
    personAccountView_->setAlpha(company ? 0 : 1);
    companyAccountView_->setAlpha(company ? 1 : 0);
    if (company) {
        companyAccountRequestData();
    } else {
        personAccountRequestData();
    }
}

void MyQNOrderAccountViewController::personAccountRequestData() {
    requestBalance(AccountSegment::Personal);
}

void MyQNOrderAccountViewController::companyAccountRequestData() {
    requestBalance(AccountSegment::Company);
}

void MyQNOrderAccountViewController::requestBalance(AccountSegment segment) {
    auto token = QNRequestManager::sharedManager().accessToken();
    if (!token) {
        // Only a signed-in member comes here; one whose token went meanwhile has no balance.
        foundation::log("MyQNOrderAccountViewController: no access token, no balance asked");
        // The empty-state picture takes the place of the panel in sight.
        showBalance(segment, false);
        return;
    }
    nlohmann::json parameters = {{"oauth_token", *token}};
    bool personal = segment == AccountSegment::Personal;
    // The company's balance is asked in the service's newer form.
    if (!personal) parameters["version"] = "2.1";
    // Taken before sending; any later send for the same segment makes this ticket stale.
    uint64_t ticket = balances_.send(segment);
    // Each request has its own overlay, handed to both callbacks so that one is hidden whatever
    // the outcome.
    auto overlay = ui::ProgressHUD::show(view(), {.animated = true});
    QNRequestManager::sharedManager().POSTAuthSrv(
        personal ? "QN_APP_PERSON_ACCOUNT" : "QN_APP_SCORE_SUM", parameters,
        ui::weakCallback(this, &MyQNOrderAccountViewController::didAnswer, segment, ticket,
                         overlay),
        ui::weakCallback(this, &MyQNOrderAccountViewController::didFail, segment, ticket, overlay));
}

void MyQNOrderAccountViewController::didAnswer(AccountSegment segment, uint64_t ticket,
                                               const std::shared_ptr<ui::ProgressHUD>& overlay,
                                               const RequestOperation&,
                                               QNRequestManager::Answer answer) {
    // Hidden before the ticket check, so a stale answer still removes its own overlay.
    overlay->hide(true);
    // Tapping Company, Personal, then Company sends two company requests; if the first one answers
    // last, it is dropped here.
    if (!balances_.isLatest(segment, ticket)) return;
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        // A refused answer hides the panel behind the picture, if this segment is in sight.
        showBalance(segment, false);
        return;
    }
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    if (!results || !results->is_object()) {
        showBalance(segment, false);
        return;
    }
    // Stored and written even while the other segment is in sight, so switching back shows it
    // while the new request runs.
    balances_.store(segment, *results);
    if (segment == AccountSegment::Personal) {
        // The personal panel takes one line from personalBalanceText; the company panel takes all
        // six figures.
        personAccountView_->personAccountLable()->setText(
            AccountBalances::personalBalanceText(*results));
    } else {
        companyAccountView_->setDataWithDictionary(*results);
    }
    showBalance(segment, true);
}

void MyQNOrderAccountViewController::didFail(AccountSegment segment, uint64_t ticket,
                                             const std::shared_ptr<ui::ProgressHUD>& overlay,
                                             const RequestOperation*,
                                             const foundation::Error& error) {
    foundation::log("error-----{}", error.describe());
    overlay->hide(true);
    // A failure of an overtaken request changes nothing.
    if (!balances_.isLatest(segment, ticket)) return;
    showBalance(segment, false);
}

void MyQNOrderAccountViewController::showBalance(AccountSegment segment, bool available) {
    // A personal answer that arrives after the member switched to Company fills the personal panel
    // but leaves what is seen alone.
    if (segment != shown_) return;
    auto& panel = segment == AccountSegment::Personal
                      ? static_cast<ui::View&>(*personAccountView_)
                      : static_cast<ui::View&>(*companyAccountView_);
    panel.setAlpha(available ? 1 : 0);
    // The picture is the panel's opposite: it shows exactly when the panel is hidden.
    myBGImageView_->setAlpha(available ? 0 : 1);
}

void MyQNOrderAccountViewController::personTopUPButton(ui::Button&) {
    openTopUp(AccountSegment::Personal);
}

void MyQNOrderAccountViewController::companyButtonAction(ui::Button& button) {
    // The company panel's top-up button carries kTopUpButtonTag, so this check only stops buttons
    // tagged 10.
    if (button.tag() == kIgnoredButtonTag) return;
    openTopUp(AccountSegment::Company);
}

void MyQNOrderAccountViewController::openTopUp(AccountSegment segment) {
    auto balance = balances_.topUpBalance(segment);
    // No top-up opens before a good answer arrives, or while account_val is null or missing.
    if (!balance) return;
    auto topUp = std::make_shared<ConferenceTopupViewController>();
    // The stored balance goes over as received, and the segment decides which account is topped
    // up.
    topUp->topupAccountWithBalance(*balance, segment == AccountSegment::Personal);
    // Off a navigation stack nothing opens.
    if (auto navigation = navigationController()) navigation->pushViewController(topUp, true);
}
