#pragma once

#include <memory>

#include "core/gateway/QNRequestManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/TextViewDelegate.h"
#include "ui/ViewController.h"
#include "ui/WeakHandle.h"

// "意见反馈": the signed-in member writes an opinion or a problem and sends it with
// "QN_APP_SUGGEST". Only the empty text is refused; after a send the text is cleared, after a
// refusal or a failure it stays for another try. The thanks or the refusal show even when the
// member has left the screen before the answer came.
class MyQNFeedbackViewController : public ui::ViewController, public ui::TextViewDelegate {
public:
    static constexpr const char* kPlaceholder =
        "请你在这里留下您宝贵的意见或者是所遇到的问题，您的意见是我们前进的动力。(500字以内)";

    MyQNFeedbackViewController() = default;

    std::shared_ptr<ui::TextView> contentTextView;
    // The placeholder inside the text view while it is empty.
    std::shared_ptr<ui::Label> placeholderLabel;
    std::shared_ptr<ui::Button> submitButton;

    // "完成", and a tap beside the text: the keyboard goes.
    void completeButtonAction();
    // "提交": checks and sends. No overlay: a second press sends again.
    void buttonAction();

    // ui::TextViewDelegate.
    void didChange(ui::TextView& view) override;

protected:
    void viewDidLoad() override;

private:
    void initContentView();
    static void didAnswerSuggestion(ui::WeakHandle<MyQNFeedbackViewController> screen,
                                    const RequestOperation&, QNRequestManager::Answer answer);
    void clearText();
};
