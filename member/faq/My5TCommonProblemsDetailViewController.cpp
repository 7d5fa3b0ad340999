/*
 * Shows one FAQ entry. viewDidLoad adds a scroll view, puts the question and answer bubble views
 * in it at frames taken from FaqBubbleLayout, and sets the scroll height from the same layout.
 * myDict has to be set before the view loads, because every one of these steps reads it.
 */
#include "member/faq/My5TCommonProblemsDetailViewController.h"

#include "core/language/Language.h"
#include "foundation/Json.h"
#include "member/faq/FaqBubbleLayout.h"
#include "ui/Screen.h"

void My5TCommonProblemsDetailViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(Language::text(kTitleKey, ""));
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The bubbles lie in a scroll view, so an answer taller than the page can be read to its end.
    scrollView = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, w, h - 64));
    scrollView->setName("faqDetail");
    scrollView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    view()->addSubview(scrollView);
    // The scroll view has to exist before these two run, since each adds its bubble view to it.
    initQusetionView();
    initAnswerView();
    auto layout = FaqBubbleLayout::make(foundation::Json::labelText(myDict, "question"),
                                        foundation::Json::labelText(myDict, "answer"), w);
    // Ten more than the content leaves a margin under the answer bubble; for example, a content
    // height of 125 gives 135.
    scrollView->setContentSize({w, layout.contentHeight + 10});
}

void My5TCommonProblemsDetailViewController::initQusetionView() {
    double w = ui::Screen::main().width();
    std::string question = foundation::Json::labelText(myDict, "question");
    // The question's frame does not depend on the answer, so an empty answer is measured here.
    auto layout = FaqBubbleLayout::make(question, "", w);
    questionView = My5TQuestionView::make(layout.questionView);
    questionView->setContentWithString(question);
    scrollView->addSubview(questionView);
}

void My5TCommonProblemsDetailViewController::initAnswerView() {
    double w = ui::Screen::main().width();
    std::string answer = foundation::Json::labelText(myDict, "answer");
    // The answer's top depends on the question's height, so both texts are measured.
    auto layout = FaqBubbleLayout::make(foundation::Json::labelText(myDict, "question"), answer, w);
    answerView = My5TAnswerView::make(layout.answerView);
    answerView->setContentWithString(answer);
    scrollView->addSubview(answerView);
}
