/*
 * A feedback screen: a bordered text view with a placeholder label inside it, a "提交" button below
 * it, and a "完成" bar item that closes the keyboard. Each edit runs didChange, which shows the
 * placeholder only while there is neither text nor composing text. buttonAction checks the text
 * with FeedbackRequest, needs a signed-in member, and posts "QN_APP_SUGGEST". The static
 * didAnswerSuggestion receives the answer; it clears the text through a weak handle and always
 * shows the alert.
 */
#include "core/settings/MyQNFeedbackViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/login/QNLoginStatus.h"
#include "core/settings/FeedbackRequest.h"
#include "core/widgets/NavigationBar.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/BarButtonItem.h"
#include "ui/Screen.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/WeakCallback.h"
#include "ui/WeakHandle.h"

void MyQNFeedbackViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setTitle("意见反馈");
    ::NavigationBar::setBackButtonTitle(*this, "");
    view()->setBackgroundColor(ui::Color::white());
    initContentView();
}

void MyQNFeedbackViewController::initContentView() {
    auto& screen = ui::Screen::main();
    // The text view sits 10 pt in from the edges and takes a third of the screen height; on a 375
    // × 667 screen that is 355 × 222.3 pt.
    contentTextView =
        std::make_shared<ui::TextView>(ui::Rect(10, 10, screen.width() - 20, screen.height() / 3));
    contentTextView->setName("contentTextView");
    contentTextView->setCornerRadius(5);
    contentTextView->setClipsToBounds(true);
    contentTextView->setBorder(0.3, ui::Color::black());
    contentTextView->setDelegate(this);
    view()->addSubview(contentTextView);

    placeholderLabel =
        std::make_shared<ui::Label>(ui::Rect(5, 0, contentTextView->frame().width() - 5, 50));
    placeholderLabel->setNumberOfLines(0);
    placeholderLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    placeholderLabel->setTextColor(ui::Color::gray(0.5));
    placeholderLabel->setFont(ui::Font::system(13));
    placeholderLabel->setText(kPlaceholder);
    // With interaction off, a tap on the placeholder reaches the text view underneath and starts
    // editing.
    placeholderLabel->setUserInteractionEnabled(false);
    contentTextView->addSubview(placeholderLabel);

    submitButton = std::make_shared<ui::Button>(
        ui::Rect(50, contentTextView->frame().maxY() + 20, screen.width() - 100, 40));
    submitButton->setName("submitButton");
    submitButton->setTitle("提交");
    submitButton->setBackgroundImage(ui::Image::named("btn_confirm_icon_short"));
    submitButton->addAction(ui::ControlEvent::TouchUpInside,
                            ui::weakCallback(this, &MyQNFeedbackViewController::buttonAction));
    view()->addSubview(submitButton);

    navigationItem().setRightBarButtonItem(ui::BarButtonItem::make({
        .title = "完成",
        .style = ui::BarButtonItemStyle::Plain,
        .action = ui::weakCallback(this, &MyQNFeedbackViewController::completeButtonAction),
    }));
    // A tap beside the text closes the keyboard; the text view and the button keep theirs.
    view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        ui::weakCallback(this, &MyQNFeedbackViewController::completeButtonAction)));
}

void MyQNFeedbackViewController::didChange(ui::TextView& view) {
    // Pinyin being composed shows in the view too: the placeholder makes way for it.
    bool empty = view.text().empty() && view.markedText().empty();
    placeholderLabel->setText(empty ? kPlaceholder : "");
}

void MyQNFeedbackViewController::completeButtonAction() {
    contentTextView->resignFirstResponder();
}

void MyQNFeedbackViewController::buttonAction() {
    // The time is taken and logged before the text is checked, so a refused press is logged too;
    // the same text goes into the request parameters.
    std::string time = FeedbackRequest::timeText(foundation::RunLoop::main().clock().wallNow());
    foundation::log("feedback time {}", time);
    const std::string& content = contentTextView->text();
    // A problem text means the input is refused; it is shown and nothing is sent.
    if (auto problem = FeedbackRequest::problem(content)) {
        MessageAlert::show(*problem);
        return;
    }
    auto& status = QNLoginStatus::sharedInstance();
    // A visitor who is not signed in gets no message; the settings list opens this screen only for
    // a member.
    if (!status.isLoggedIn()) return;
    // With no access token, an empty token is sent.
    auto token = QNRequestManager::sharedManager().accessToken().value_or("");
    QNRequestManager::sharedManager().POSTAuthSrv(
        "QN_APP_SUGGEST", FeedbackRequest::parameters(status.userInfo(), token, content, time),
        ui::alwaysCallback(this, &MyQNFeedbackViewController::didAnswerSuggestion),
        // Nothing shows: the text stays for another try.
        logOnlyFailure("QN_APP_SUGGEST error-----"));
}

void MyQNFeedbackViewController::didAnswerSuggestion(
    ui::WeakHandle<MyQNFeedbackViewController> screen, const RequestOperation&,
    QNRequestManager::Answer answer) {
    // Any answer other than a yes leaves the text and the screen as they are, with no message.
    if (!ResponseHelper::isResponseStatusYes(answer)) return;
    // clearText runs only while the screen still exists; the alert below is shown either way.
    screen.call(&MyQNFeedbackViewController::clearText);
    auto message = answer.resultText();
    // The server's own result text is preferred; otherwise the localized thanks, with "Thank you."
    // when the key has no text.
    MessageAlert::show(message.value_or(Language::text(FeedbackRequest::kThanksKey, "Thank you.")));
}

void MyQNFeedbackViewController::clearText() {
    contentTextView->setText("");
    // The placeholder is put back here directly, without relying on didChange.
    placeholderLabel->setText(kPlaceholder);
}
