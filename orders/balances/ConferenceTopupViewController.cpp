/*
 * Runs the top-up screen: the balance handed over, four suggestion buttons, a custom-amount field
 * and "Next", which turns the chosen amount into a QN_APP_SCORE_RECHARGE request whose bill opens
 * the pay screen. TopupAmount holds the choice: button taps, typing and "Next" all go through it,
 * and this class only mirrors its selected tag onto the buttons' marks. recharging_ is set when
 * the request goes out and cleared by either callback, so Next asks for one bill at a time.
 */
#include "orders/balances/ConferenceTopupViewController.h"

#include <string>

#include "core/alerts/MessageAlert.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/shell/MenuButton.h"
#include "core/util/QNColor.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/payment/PayBillViewController.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

namespace {

// Titles match kSuggestions by index: button i shows kSuggestionTitles[i] and is named from
// kSuggestions[i].
const char* const kSuggestionTitles[TopupAmount::kSuggestionCount] = {"￥100", "￥200", "￥500",
                                                                      "￥1000"};

std::shared_ptr<ui::Label> greyLabel(ui::Rect frame, double size, std::string text) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(ui::Font::system(size));
    label->setTextColor(ui::Color::gray(0.5));
    label->setText(std::move(text));
    return label;
}

}  // namespace

void ConferenceTopupViewController::topupAccountWithBalance(nlohmann::json balance, bool personal) {
    accountBalance_ = std::move(balance);
    isPersonalAccount_ = personal;
}

const std::shared_ptr<ui::Button>& ConferenceTopupViewController::suggestionButton(int tag) const {
    // Tags outside the suggestions get this empty pointer, so callers test for null instead of
    // reading outside the array.
    static const std::shared_ptr<ui::Button> none;
    if (!TopupAmount::isSuggestionTag(tag)) return none;
    // Tags count up from kFirstSuggestionTag, so the tag kFirstSuggestionTag + 2 reads index 2.
    return suggestionButtons_[static_cast<size_t>(tag - TopupAmount::kFirstSuggestionTag)];
}

void ConferenceTopupViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(kTitle);
    double width = ui::Screen::main().width();

    auto balanceRow = std::make_shared<ui::View>(ui::Rect(0, 0, width, 40));
    balanceRow->addSubview(greyLabel({10, 10, 150, 20}, 18, "账户余额"));
    balancePriceLabel_ = std::make_shared<ui::Label>(ui::Rect(width - 130, 10, 120, 20));
    balancePriceLabel_->setName("balancePriceLabel");
    balancePriceLabel_->setTextAlignment(ui::TextAlignment::Right);
    balancePriceLabel_->setTextColor(QNColor::labelTextColor());
    balancePriceLabel_->setFont(ui::Font::system(18));
    // The balance as it came, not reworked: the account shows what the gateway holds.
    balancePriceLabel_->setText(
        "¥" + (accountBalance_ ? foundation::Json::labelText(*accountBalance_) : "0.0"));
    // When no balance was handed over, the label reads "¥0.0".
    balanceRow->addSubview(balancePriceLabel_);
    view()->addSubview(balanceRow);

    view()->addSubview(greyLabel({10, 50, width - 20, 20}, 14, "请选择以下建议金额"));

    // The 60 points cover a 10-point left margin, three 10-point gaps and 20 on the right. On a
    // 320-point screen side is 65, so the buttons start at x 10, 85, 160 and 235, each 65 × 32.5.
    double side = (width - 60) / 4;
    for (int i = 0; i < TopupAmount::kSuggestionCount; ++i) {
        auto button =
            std::make_shared<ui::Button>(ui::Rect(side * i + 10 * (i + 1), 80, side, side / 2));
        button->setName("suggestion" + std::string(TopupAmount::kSuggestions[i]));
        button->setTag(TopupAmount::kFirstSuggestionTag + i);
        button->setCornerRadius(5);
        button->setBorder(1, QNColor::borderColor());
        button->setTitle(kSuggestionTitles[i]);
        button->setTitleColor(ui::Color::gray(0.5));
        button->setTitleColor(QNColor::buttonColor(), ui::ControlState::Selected);
        button->addAction(
            ui::ControlEvent::TouchUpInside,
            ui::weakCallback(this, &ConferenceTopupViewController::changeReadyTopupMoney));
        suggestionButtons_[static_cast<size_t>(i)] = button;
        view()->addSubview(button);
    }
    // Marks the selection TopupAmount starts with; a tag outside the suggestions marks nothing.
    markSuggestion(amount_.nowSelectedButtonTag(), true);

    // The amount box sits 10 points below the buttons, at 122.5 on a 320-point screen, and "Next"
    // sits 20 below the box.
    double boxTop = 80 + side / 2 + 10;
    auto box = std::make_shared<ui::View>(ui::Rect(10, boxTop, 250, 32));
    box->setCornerRadius(5);
    box->setBorder(1, QNColor::borderColor());
    auto sign = greyLabel({10, 6, 11, 20}, 14, "￥");
    sign->setTextAlignment(ui::TextAlignment::Right);
    // The full-width sign is wider than its 11 points: shrunk, it shows whole, not as "…".
    sign->setAdjustsFontSizeToFitWidth(true);
    sign->setMinimumScaleFactor(0.5);
    box->addSubview(sign);
    enterMoneyFiled_ = std::make_shared<ui::TextField>(ui::Rect(26, 1, 224, 30));
    enterMoneyFiled_->setName("enterMoneyFiled");
    enterMoneyFiled_->setBorderStyle(ui::TextBorderStyle::None);
    enterMoneyFiled_->setPlaceholder("自定义金额");
    enterMoneyFiled_->setKeyboardType(ui::KeyboardType::DecimalPad);
    enterMoneyFiled_->setReturnKeyType(ui::ReturnKeyType::Done);
    enterMoneyFiled_->setDelegate(this);
    box->addSubview(enterMoneyFiled_);
    view()->addSubview(box);

    nextButton_ = PrimaryButton::make(ui::Rect(10, boxTop + 32 + 20, width - 20, 40),
                                      Language::text("bottombutton.next.title", "Next"));
    nextButton_->setName("nextButton");
    nextButton_->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &ConferenceTopupViewController::selectNextButton));
    view()->addSubview(nextButton_);
}

void ConferenceTopupViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // A screen opened without a balance always tops up the personal account. The title set here
    // replaces the kTitle set on load.
    if (!accountBalance_) isPersonalAccount_ = true;
    setTitle(isPersonalAccount_ ? Language::text("topup.personalaccount", "个人账号充值")
                                : Language::text("topup.companyaccount", "公司账号充值"));
}

void ConferenceTopupViewController::markSuggestion(int tag, bool selected) {
    // suggestionButton gives null for tags that aren't suggestions, so marking those does nothing.
    const auto& button = suggestionButton(tag);
    if (!button) return;
    // A selected button takes the button colour on its border and title; an unselected one goes
    // back to the grey border.
    button->setBorder(1, selected ? QNColor::buttonColor() : QNColor::borderColor());
    button->setSelected(selected);
}

void ConferenceTopupViewController::changeReadyTopupMoney(ui::Control& sender) {
    // Closes the keyboard first, so typing ends before a suggestion takes over.
    enterMoneyFiled_->resignFirstResponder();
    // choose gives the previously marked tag when the choice moves. With none, the marks are left
    // as they are.
    auto previous = amount_.choose(sender.tag());
    if (!previous) return;
    markSuggestion(*previous, false);
    markSuggestion(amount_.nowSelectedButtonTag(), true);
}

void ConferenceTopupViewController::didBeginEditing(ui::TextField&) {
    // Starting to type unmarks the chosen suggestion, so a marked button does not stay lit while
    // the member types.
    if (auto previous = amount_.beginTyping()) markSuggestion(*previous, false);
}

bool ConferenceTopupViewController::shouldChangeCharactersInRange(ui::TextField&, ui::TextRange,
                                                                  const std::string& replacement) {
    // A refusal keeps the field's text unchanged; which characters pass is TopupAmount's rule.
    return TopupAmount::acceptsInsertion(replacement);
}

bool ConferenceTopupViewController::shouldReturn(ui::TextField& field) {
    // Done closes the decimal pad and lets the return go through.
    field.resignFirstResponder();
    return true;
}

void ConferenceTopupViewController::selectNextButton() {
    enterMoneyFiled_->resignFirstResponder();
    // One bill per tap: a second tap while the first is asked for would make a second bill.
    if (recharging_) return;
    // next checks the typed text together with the chosen suggestion. When it returns a message,
    // that message is shown and nothing is sent.
    if (auto refusal = amount_.next(enterMoneyFiled_->text())) {
        MessageAlert::show(*refusal);
        return;
    }
    conferenceScoreRechage();
}

void ConferenceTopupViewController::conferenceScoreRechage() {
    // A member who is not signed in stops here; checkIsLogin deals with what the member sees.
    if (!MenuButton::checkIsLogin(*this)) return;
    // The member's id goes as the record holds it (a number from the gateway), not as text.
    auto record = QNLoginStatus::sharedInstance().userInfo();
    const nlohmann::json* userId = record ? foundation::Json::member(*record, "user_id") : nullptr;
    // An id that is missing or reads as empty text stops before recharging_ is set, so Next stays
    // usable.
    if (!userId || foundation::Json::labelText(*userId).empty()) {
        foundation::log("conferenceScoreRechage: the user info record has no user_id");
        return;
    }
    // Set before sending; rechargeEnded in either callback clears it.
    recharging_ = true;
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_SCORE_RECHARGE",
        {{"recharge_val", amount_.readyTopupMoney()},
         {"score_type", isPersonalAccount_ ? "PERSONAL_CASH" : "COMPANY_CASH"},
         {"user_id", *userId}},
        ui::alwaysCallback(this, &ConferenceTopupViewController::didAnswerRecharge),
        ui::weakCallback(this, &ConferenceTopupViewController::didFailRecharge));
}

void ConferenceTopupViewController::didAnswerRecharge(
    ui::WeakHandle<ConferenceTopupViewController> screen, const RequestOperation&,
    QNRequestManager::Answer answer) {
    // Cleared before the status check, so a refused or empty answer also frees Next. The handler
    // is static and reaches the screen only through its weak handle.
    screen.call(&ConferenceTopupViewController::rechargeEnded);
    foundation::log("responseObject === {}", answer.logText());
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    const nlohmann::json* results = ResponseHelper::getResultDict(answer);
    // Only an object result counts as a bill; any other answer ends here after being logged.
    if (!results || !results->is_object()) return;
    screen.call(&ConferenceTopupViewController::openPayScreen, *results);
}

void ConferenceTopupViewController::openPayScreen(const nlohmann::json& bill) {
    auto payScreen = std::make_shared<PayBillViewController>();
    payScreen->setBillDictionary(bill);
    // Off a navigation stack the bill arrives but no pay screen opens.
    if (auto navigation = navigationController()) navigation->pushViewController(payScreen, true);
}

void ConferenceTopupViewController::didFailRecharge(const RequestOperation*,
                                                    const foundation::Error& error) {
    // Frees Next so the member can try again after a failed request.
    rechargeEnded();
    foundation::log("Request Error :{}", error.describe());
}
